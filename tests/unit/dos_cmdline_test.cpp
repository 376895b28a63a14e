// SPDX-License-Identifier: MIT
// The MS-DOS command tail split into words: separators, quotes and the tail's end.
#include "os/dos/cmdline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

Words split(const std::string& tail) {
    std::string text(tail.size() + 1, '#');
    std::vector<char*> words(tail.size() / 2 + 1, nullptr);
    const int16_t count = setbyte::dos::split_command_tail(
        tail.data(), static_cast<uint8_t>(tail.size()), text.data(), words.data());
    return Words(words.begin(), words.begin() + count);
}

TEST(CommandTail, SplitsAsTheTableSays) {
    const struct {
        std::string tail;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {" FILE.BIN 12 65", {"FILE.BIN", "12", "65"}},
        {"\tA\t\tB  \t C\t", {"A", "B", "C"}},
        {" \"a b\" c", {"a b", "c"}},
        {" \"\" 0 65", {"", "0", "65"}},
        {" a\"b c\"d e", {"ab cd", "e"}},
        {" 6\"\"5", {"65"}},
        {" \"unclosed  tail", {"unclosed  tail"}},
        {" a\\\"b c\"", {"a\\b c"}},
        {" \"\t\"", {"\t"}},
        {" x\xA0y", {"x\xA0y"}},
        {" a b\rc d", {"a", "b"}},
        // Found by the fuzzer, in its judge: a zero byte ends the text of its word there.
        {std::string(" a\0b c", 6), {"a", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.tail), c.words) << "tail \"" << c.tail << "\"";
    }
}

TEST(CommandTail, FullestTailFitsTheStartsBuffers) {
    // 127 bytes of one-letter words, the most words a tail can hold, into buffers of exactly
    // the sizes the MS-DOS start gives it, each followed by a guard that must stay untouched.
    std::string tail = "x";
    for (int i = 1; i < setbyte::dos::max_words; ++i) tail += " x";
    ASSERT_EQ(tail.size(), setbyte::dos::max_command_tail);
    constexpr char guard = '#';
    std::string text(setbyte::dos::max_command_tail + 1 + 1, guard);
    char* const sentinel = text.data();
    std::vector<char*> words(setbyte::dos::max_words + 1, sentinel);
    const int16_t count = setbyte::dos::split_command_tail(
        tail.data(), setbyte::dos::max_command_tail, text.data(), words.data());
    EXPECT_EQ(count, setbyte::dos::max_words);
    EXPECT_EQ(text.back(), guard);
    EXPECT_EQ(words.back(), sentinel);
    for (int i = 0; i < count; ++i) EXPECT_STREQ(words[i], "x");

    EXPECT_EQ(split(std::string(64, '"') + std::string(63, ' ')), Words{""});
    EXPECT_EQ(split("\"\" \"\" \"\"").size(), 3U);
}

TEST(CommandTail, ReadsNoFurtherThanTheLength) {
    const char tail[] = " a b c";
    std::string text(8, '#');
    char* words[4] = {};
    EXPECT_EQ(setbyte::dos::split_command_tail(tail, 4, text.data(), words), 2);
    EXPECT_STREQ(words[1], "b");
}

}  // namespace
