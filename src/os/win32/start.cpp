// SPDX-License-Identifier: MIT
// Process start on Windows: the wide command line as UTF-8 words, main's result to exit.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"
#include "os/win32/cmdline.hpp"
#include "os/win32/kernel32.hpp"
#include "os/win32/utf16.hpp"

namespace {

using setbyte::win32::max_command_line;
using setbyte::win32::max_words;

// Each unit takes at most three bytes; splitting never makes a line longer.
char line[3 * max_command_line + 1];
char words_text[sizeof line];
// The path, the words, the null entry: the words are counted in units, not bytes, since each
// takes one unit at least and a separator, one unit, between two.
char* args[max_words + 1];

}  // namespace

// The entry point named to the linker: there is no C runtime to call main.
extern "C" [[noreturn]] void win32_start() {
    setbyte::win32::to_utf8(GetCommandLineW(), max_command_line, line);
    const int16_t count = setbyte::win32::split_command_line(line, words_text, args);
    setbyte::exit(setbyte::main(count, args));
}
