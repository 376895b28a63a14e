// SPDX-License-Identifier: MIT
// Process start on Linux without a C library: from the entry's argc and argv to the logic.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"

// Called by _start (arch/<processor>/entry.cpp) with the initial stack's argc and argv.
extern "C" [[noreturn]] void linux_start(long argc, char** argv);

extern "C" void linux_start(long argc, char** argv) {
    // Only the first three words are read, so a count past 32767 may stop there.
    const auto count = static_cast<int16_t>(argc > INT16_MAX ? INT16_MAX : argc);
    setbyte::exit(setbyte::main(count, argv));
}
