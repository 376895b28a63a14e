// SPDX-License-Identifier: MIT
// Splitting a Windows command line into the argument list, by the C runtime's rules.
#include "os/win32/cmdline.hpp"

namespace setbyte::win32 {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The program's path: quotes only group, and a backslash is a path's backslash.
const char* program_name(const char* p, char*& out) {
    for (bool quoted = false; *p != '\0' && (quoted || !is_separator(*p)); ++p) {
        if (*p == '"') {
            quoted = !quoted;
        } else {
            *out++ = *p;
        }
    }
    *out++ = '\0';
    return p;
}

// One word from `p`, which is no separator; returns where it stopped.
const char* word(const char* p, char*& out) {
    bool quoted = false;
    for (;;) {
        int backslashes = 0;
        while (*p == '\\') ++p, ++backslashes;
        bool literal = true;
        if (*p == '"') {
            if (backslashes % 2 == 0) {
                if (quoted && p[1] == '"') {
                    ++p;  // "" inside a stretch: a quote, and the stretch goes on
                } else {
                    literal = false;
                    quoted = !quoted;
                }
            }
            backslashes /= 2;
        }
        for (; backslashes > 0; --backslashes) *out++ = '\\';
        if (*p == '\0' || (!quoted && is_separator(*p))) break;
        if (literal) *out++ = *p;
        ++p;
    }
    *out++ = '\0';
    return p;
}

}  // namespace

int16_t split_command_line(const char* line, char* text, char** words) {
    int16_t count = 1;
    words[0] = text;
    const char* p = program_name(line, text);
    for (;;) {
        while (is_separator(*p)) ++p;
        if (*p == '\0') return count;
        words[count++] = text;
        p = word(p, text);
    }
}

}  // namespace setbyte::win32
