// SPDX-License-Identifier: MIT
// Wide command lines and names as UTF-8 and back, unpaired surrogates included.
#include "os/win32/utf16.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using setbyte::win32::to_utf16;
using setbyte::win32::to_utf8;

std::string utf8(const std::u16string& wide) {
    std::string bytes(3 * wide.size() + 1, '#');
    const uint32_t n = to_utf8(wide.c_str(), static_cast<uint32_t>(wide.size()), bytes.data());
    EXPECT_EQ(bytes[n], '\0');
    bytes.resize(n);
    return bytes;
}

TEST(Utf16, ConvertsAndComesBackUnchanged) {
    const struct {
        std::u16string wide;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"T.BIN", "T.BIN"},
        {u"caf\u00e9.bin", "caf\xC3\xA9.bin"},
        {u"\u6570\u636e.bin", "\xE6\x95\xB0\xE6\x8D\xAE.bin"},
        {u"\u007f\u0080\u07ff\u0800\uffff", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        // The first character past 16 bits, and the last there is, each first in a name.
        {u"\U00010000.bin", "\xF0\x90\x80\x80.bin"},
        {u"\U0010FFFF.bin", "\xF4\x8F\xBF\xBF.bin"},
        // Unpaired surrogates: alone, at the end, and a low one before a high one.
        {std::u16string{u'a', 0xD83D, u'b'},
         "a\xED\xA0\xBD"
         "b"},
        {std::u16string{u'a', 0xD83D}, "a\xED\xA0\xBD"},
        {std::u16string{0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(c.wide), c.bytes);
        std::u16string back(c.wide.size() + 1, u'#');
        ASSERT_TRUE(to_utf16(c.bytes.c_str(), back.data(), static_cast<uint32_t>(back.size())));
        EXPECT_EQ(back, c.wide + u'\0');
    }
}

TEST(Utf16, StopsAtTheUnitLimit) {
    const std::u16string wide = u"abcdef";
    std::string bytes(8, '#');
    EXPECT_EQ(to_utf8(wide.c_str(), 3, bytes.data()), 3U);
    EXPECT_STREQ(bytes.c_str(), "abc");
    // A pair cut by the limit leaves its first half unpaired.
    const std::u16string pair = u"\U0001F600";
    EXPECT_EQ(to_utf8(pair.c_str(), 1, bytes.data()), 3U);
    EXPECT_STREQ(bytes.c_str(), "\xED\xA0\xBD");
}

TEST(Utf16, RefusesWhatIsNoUtf8) {
    const char* const cases[] = {
        "\x80",
        "a\xC0\x80",
        "\xC1\xBF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xE6\x95",
        "\xE6\x95x",
        "\xC3",
    };
    for (const char* bytes : cases) {
        char16_t wide[8];
        EXPECT_FALSE(to_utf16(bytes, wide, 8)) << bytes;
    }
}

TEST(Utf16, RefusesWhatDoesNotFit) {
    char16_t wide[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_FALSE(to_utf16("abcd", wide, 4));
    EXPECT_TRUE(to_utf16("abc", wide, 4));
    EXPECT_FALSE(to_utf16("ab\xF0\x9F\x98\x80", wide, 4));
    EXPECT_TRUE(to_utf16("a\xF0\x9F\x98\x80", wide, 4));
    EXPECT_EQ(wide[3], u'\0');
}

}  // namespace
