// SPDX-License-Identifier: MIT
// Splitting an MS-DOS command tail into the words of the argument list.
#include "os/dos/cmdline.hpp"

namespace setbyte::dos {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int16_t split_command_tail(const char* tail, uint8_t length, char* text, char** words) {
    const char* end = tail;
    while (end != tail + length && *end != '\r') ++end;
    int16_t count = 0;
    for (const char* p = tail;;) {
        while (p != end && is_separator(*p)) ++p;
        if (p == end) return count;
        words[count++] = text;
        for (bool quoted = false; p != end && (quoted || !is_separator(*p)); ++p) {
            if (*p == '"') {
                quoted = !quoted;
            } else {
                *text++ = *p;
            }
        }
        *text++ = '\0';
    }
}

}  // namespace setbyte::dos
