// SPDX-License-Identifier: MIT
// The Windows command line split into the argument list, by the C runtime's documented rules.
#include "os/win32/cmdline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

Words split(const std::string& line) {
    std::string text(line.size() + 1, '#');
    std::vector<char*> words(line.size() / 2 + 1, nullptr);
    const int16_t count =
        setbyte::win32::split_command_line(line.c_str(), text.data(), words.data());
    return Words(words.begin(), words.begin() + count);
}

TEST(WindowsCommandLine, SplitsTheDocumentedExamples) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
        {R"(p "ab\"c" "\\" d)", {"p", R"(ab"c)", R"(\)", "d"}},
        {R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
        {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
        {R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
        {R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.words) << c.line;
}

TEST(WindowsCommandLine, SplitsAsTheRulesSay) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"", {""}},
        {"p", {"p"}},
        {"p   \t ", {"p"}},
        {"p\tA\t\tB  \t C\t", {"p", "A", "B", "C"}},
        {" a b", {"", "a", "b"}},
        {R"(p "" 0 "")", {"p", "", "0", ""}},
        {R"(p "unclosed  tail)", {"p", "unclosed  tail"}},
        {R"(p "sub dir\\"T.BIN 1)", {"p", R"(sub dir\T.BIN)", "1"}},
        {R"(p C:\dir\ x\)", {"p", R"(C:\dir\)", R"(x\)"}},
        {R"(p \" \\\\" ")", {"p", R"(")", R"(\\ )"}},
        {R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
        {R"(p """")", {"p", R"(")"}},
        {"p caf\xC3\xA9.bin \xE6\x95\xB0\xE6\x8D\xAE.bin",
         {"p", "caf\xC3\xA9.bin", "\xE6\x95\xB0\xE6\x8D\xAE.bin"}},
        // Entry 0 is a path: quotes group and are dropped, every backslash is kept.
        {R"("C:\Program Files\setbyte.exe" x)", {R"(C:\Program Files\setbyte.exe)", "x"}},
        {R"(C:\a" b"\c.exe x)", {R"(C:\a b\c.exe)", "x"}},
        {R"("a\"b c)", {R"(a\b)", "c"}},
        {R"("a\\" b)", {R"(a\\)", "b"}},
        {R"("unclosed path)", {"unclosed path"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.words) << c.line;
}

TEST(WindowsCommandLine, FullestLineFitsTheStartsBuffers) {
    // The most words a command line can hold, into buffers of the sizes the Windows start gives
    // the splitter for its longest line, each followed by a guard that must stay untouched.
    using setbyte::win32::max_command_line;
    using setbyte::win32::max_words;
    std::string line = "x";
    while (line.size() + 2 <= max_command_line) line += " x";
    ASSERT_EQ(line.size(), max_command_line);
    constexpr char guard = '#';
    std::string text(3 * max_command_line + 1 + 1, guard);
    char* const sentinel = text.data();
    std::vector<char*> words(max_words + 1, sentinel);
    const int16_t count =
        setbyte::win32::split_command_line(line.c_str(), text.data(), words.data());
    EXPECT_EQ(count, static_cast<int16_t>(max_words));
    EXPECT_EQ(words.back(), sentinel);
    EXPECT_EQ(text.back(), guard);
    for (int i = 0; i < count; ++i) EXPECT_STREQ(words[i], "x");
}

}  // namespace
