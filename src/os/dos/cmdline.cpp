// Splitting an MS-DOS command tail into the words of the argument list.
#include "os/dos/cmdline.hpp"

namespace setbyte {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int16_t split_command_tail(const char* tail, uint8_t length, char* text, char** words) {
    for (uint8_t i = 0; i < length; ++i) {
        if (tail[i] == '\r') length = i;
    }
    int16_t count = 0;
    uint8_t i = 0;
    for (;;) {
        while (i < length && is_separator(tail[i])) ++i;
        if (i == length) return count;
        words[count++] = text;
        for (bool quoted = false; i < length && (quoted || !is_separator(tail[i])); ++i) {
            if (tail[i] == '"') {
                quoted = !quoted;
            } else {
                *text++ = tail[i];
            }
        }
        *text++ = '\0';
    }
}

}  // namespace setbyte
