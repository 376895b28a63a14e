// SPDX-License-Identifier: MIT
// Process start under MS-DOS, once start.asm has made the machine ready: the argument list.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"
#include "os/dos/cmdline.hpp"

namespace {

char words_text[setbyte::dos::max_command_tail + 1];
char* args[1 + setbyte::dos::max_words + 1];  // the path, the words, the null entry

}  // namespace

// Entered from start.asm with the program's path ("" where DOS gives none) and the PSP's
// command tail and its length byte, which may claim more than the PSP's room.
extern "C" void dos_start(char* path, const char* tail, uint8_t told) {
    args[0] = path;
    const uint8_t length =
        told > setbyte::dos::max_command_tail ? setbyte::dos::max_command_tail : told;
    const int16_t words = setbyte::dos::split_command_tail(tail, length, words_text, args + 1);
    setbyte::exit(setbyte::main(static_cast<int16_t>(words + 1), args));
}
