// SPDX-License-Identifier: MIT
// Process start on POSIX: the C runtime's argument list, main's result to exit.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"

int main(int argc, char** argv) {
    // Only the first three words are read, so a count past 32767 may stop there.
    const auto count = static_cast<int16_t>(argc > INT16_MAX ? INT16_MAX : argc);
    setbyte::exit(setbyte::main(count, argv));
}
