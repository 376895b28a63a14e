// Splitting an MS-DOS command tail into the words of the argument list.
#ifndef SETBYTE_CLI_CMDTAIL_HPP
#define SETBYTE_CLI_CMDTAIL_HPP

#include <stdint.h>

namespace setbyte {

// Reads `length` bytes of `tail`, or up to a carriage return. Blanks and tabs separate words,
// a run of them counting as one; a double quote, dropped, starts or ends a stretch in which
// they don't, so "" is an empty word and an unclosed quote runs to the end. The words go to
// `text` (room for length + 1 bytes), pointers to them to `words` (room for length / 2 + 1).
// Returns the number of words.
int16_t split_command_tail(const char* tail, uint8_t length, char* text, char** words);

}  // namespace setbyte

#endif
