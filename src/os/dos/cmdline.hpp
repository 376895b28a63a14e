// SPDX-License-Identifier: MIT
// Splitting an MS-DOS command tail into the words of the argument list.
#ifndef SETBYTE_OS_DOS_CMDLINE_HPP
#define SETBYTE_OS_DOS_CMDLINE_HPP

#include <stdint.h>

namespace setbyte {
namespace dos {

// The PSP holds at most this many bytes of tail, and so at most this many words: one byte
// each, a separator between two.
const uint8_t max_command_tail = 127;
const uint8_t max_words = max_command_tail / 2 + 1;

// Reads `length` bytes of `tail`, or up to a carriage return. Blanks and tabs separate words,
// a run of them counting as one; a double quote, dropped, starts or ends a stretch in which
// they don't, so "" is an empty word and an unclosed quote runs to the end. The words go to
// `text` (room for length + 1 bytes), pointers to them to `words` (room for length / 2 + 1,
// max_words at most). Returns the number of words.
int16_t split_command_tail(const char* tail, uint8_t length, char* text, char** words);

}  // namespace dos
}  // namespace setbyte

#endif
