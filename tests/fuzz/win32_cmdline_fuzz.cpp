// SPDX-License-Identifier: MIT
// The Windows command-line splitter over arbitrary lines, in buffers of exactly the room its
// contract asks for: within bounds, a count within capacity, non-ASCII bytes passed intact,
// and the words the rules give.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "os/win32/cmdline.hpp"

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The words as the documented rules give them, read off the line one rule at a time.
std::vector<std::string> reference(const std::string& line) {
    std::vector<std::string> words(1);
    size_t i = 0;
    bool quoted = false;
    for (; i < line.size() && (quoted || !is_separator(line[i])); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else {
            words[0] += line[i];
        }
    }
    for (;;) {
        while (i < line.size() && is_separator(line[i])) ++i;
        if (i == line.size()) return words;
        std::string word;
        quoted = false;
        while (i < line.size() && (quoted || !is_separator(line[i]))) {
            const size_t run = std::min(line.find_first_not_of('\\', i), line.size()) - i;
            i += run;
            if (i < line.size() && line[i] == '"') {
                word.append(run / 2, '\\');
                if (run % 2 == 1) {
                    word += '"';
                    ++i;
                } else if (quoted && line.compare(i, 2, "\"\"") == 0) {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word.append(run, '\\');
                if (i < line.size() && (quoted || !is_separator(line[i]))) word += line[i++];
            }
        }
        words.push_back(word);
    }
}

std::string high_bytes(const std::string& text) {
    std::string high;
    for (const char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80) high += c;
    }
    return high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The line ends at the first zero byte; each buffer is on the heap by itself, so that a
    // byte read or written past it is caught.
    const std::string line(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<char[]> in(new char[line.size() + 1]);
    memcpy(in.get(), line.c_str(), line.size() + 1);
    const size_t text_room = line.size() + 1;
    const size_t word_room = line.size() / 2 + 1;
    const std::unique_ptr<char[]> text(new char[text_room]);
    const std::unique_ptr<char*[]> words(new char*[word_room]);

    const int16_t count = setbyte::win32::split_command_line(in.get(), text.get(), words.get());
    if (count < 1 || static_cast<size_t>(count) > word_room) abort();
    if (static_cast<uint32_t>(count) > setbyte::win32::max_words) abort();
    std::vector<std::string> got;
    for (int16_t i = 0; i < count; ++i) {
        const char* word = words[i];
        if (word < text.get() || word >= text.get() + text_room) abort();
        if (memchr(word, '\0', text.get() + text_room - word) == nullptr) abort();
        got.emplace_back(word);
    }
    std::string joined;
    for (const std::string& word : got) joined += word;
    if (high_bytes(joined) != high_bytes(line)) abort();
    if (got != reference(line)) abort();
    return 0;
}
