// SPDX-License-Identifier: MIT
// The MS-DOS command-tail splitter over arbitrary tails, in buffers of exactly the room its
// contract asks for, which for the longest tail is what the MS-DOS start gives it.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "os/dos/cmdline.hpp"

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The words as the tail means them: a separator outside quotes ends a word, a quote only
// switches between inside and outside, and a carriage return ends the tail.
std::vector<std::string> reference(const std::string& tail) {
    std::vector<std::string> words;
    bool in_word = false;
    bool quoted = false;
    for (const char c : tail.substr(0, tail.find('\r'))) {
        if (!quoted && is_separator(c)) {
            in_word = false;
            continue;
        }
        if (!in_word) words.emplace_back();
        in_word = true;
        if (c == '"') {
            quoted = !quoted;
        } else {
            words.back() += c;
        }
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = static_cast<uint8_t>(
        size < setbyte::dos::max_command_tail ? size : setbyte::dos::max_command_tail);
    // Each buffer on the heap by itself, so that a byte read or written past it is caught.
    const std::unique_ptr<char[]> tail(new char[length]);
    memcpy(tail.get(), data, length);
    const size_t text_room = length + 1U;
    const size_t word_room = length / 2U + 1U;
    const std::unique_ptr<char[]> text(new char[text_room]);
    const std::unique_ptr<char*[]> words(new char*[word_room]);

    const int16_t count =
        setbyte::dos::split_command_tail(tail.get(), length, text.get(), words.get());
    if (count < 0 || static_cast<size_t>(count) > word_room || count > setbyte::dos::max_words)
        abort();
    const std::vector<std::string> want = reference(std::string(tail.get(), length));
    if (static_cast<size_t>(count) != want.size()) abort();
    for (int16_t i = 0; i < count; ++i) {
        const char* word = words[i];
        if (word < text.get() || word >= text.get() + text_room) abort();
        if (memchr(word, '\0', text.get() + text_room - word) == nullptr) abort();
        // A zero byte in the tail ends the word's text where it stands, as in any argument.
        if (strcmp(want[i].c_str(), word) != 0) abort();
    }
    return 0;
}
