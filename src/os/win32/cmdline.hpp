// SPDX-License-Identifier: MIT
// Splitting a Windows command line into the argument list, by the C runtime's rules.
#ifndef SETBYTE_OS_WIN32_CMDLINE_HPP
#define SETBYTE_OS_WIN32_CMDLINE_HPP

#include <stdint.h>

namespace setbyte::win32 {

// Windows limits a command line to this many 16-bit units, and so to at most this many words:
// one unit each, a separator between two.
constexpr uint32_t max_command_line = 32767;
constexpr uint32_t max_words = max_command_line / 2 + 1;

// Splits `line` (up to its zero byte) as the Microsoft C runtime builds argv. Entry 0, the
// program's path, ends at the first blank or tab outside double quotes, which are dropped.
// The other words are separated by runs of blanks and tabs; a double-quoted stretch keeps
// them, and "" inside one is a quote; 2n backslashes before a quote give n and the quote
// starts or ends a stretch, 2n + 1 give n and a literal quote; other backslashes are literal.
// An unclosed stretch runs to the end. The words go to `text` (room for the line's length + 1
// bytes), pointers to them to `words` (room for length / 2 + 1, at least 1), and the count
// (at least 1) is returned. The splitting looks at ASCII bytes alone, so UTF-8 passes intact.
int16_t split_command_line(const char* line, char* text, char** words);

}  // namespace setbyte::win32

#endif
