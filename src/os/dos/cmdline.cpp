// SPDX-License-Identifier: MIT
// Splitting an MS-DOS command tail into the words of the argument list.
#include "os/dos/cmdline.hpp"

namespace setbyte {
namespace dos {
namespace {

// Inline, which Open Watcom does only when asked: smaller than the call.
inline bool is_separator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int16_t split_command_tail(const char* tail, uint8_t length, char* text, char** words) {
    int16_t count = 0;
    bool in_word = false;
    bool quoted = false;
    // The length counts down, which costs Open Watcom less than a pointer to the end.
    for (const char* p = tail; length != 0 && *p != '\r'; ++p, --length) {
        if (!quoted && is_separator(*p)) {
            if (in_word) *text++ = '\0';
            in_word = false;
            continue;
        }
        if (!in_word) words[count++] = text;
        in_word = true;
        if (*p == '"') {
            quoted = !quoted;
        } else {
            *text++ = *p;
        }
    }
    if (in_word) *text = '\0';
    return count;
}

}  // namespace dos
}  // namespace setbyte
