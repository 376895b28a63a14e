// SPDX-License-Identifier: MIT
// atol and atoi: the syntax of a number and the 16/32-bit wrap-around at every input.
#include "cli/decimal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the decimal conversions to literal texts and results. One table pairs each text with its
// value at 32 and at 16 bits, a sweep puts each nonzero byte before a 7, and two buffers carry
// digits behind their zero. A second table is for is_offset, which refuses texts the conversions
// would cut short or wrap.
struct Case {
    std::string text;
    int32_t atol;
    int16_t atoi;
};

// The atoi column is the low 16 bits of the atol column, read as signed. 99999999999 less 23 times
// 4294967296 leaves 1215752191, whose low 16 bits are 59391, so atoi gives 59391 - 65536 = -6145.
// Literals with \xA0 are split because a hex escape would take the following digit as its own.
const Case cases[] = {
    {"", 0, 0},
    {"   42", 42, 42},
    {"\t42", 42, 42},
    {"\n\r\v\f 7", 7, 7},
    {"+5", 5, 5},
    {"-5", -5, -5},
    {"-0", 0, 0},
    {"12abc", 12, 12},
    {"abc", 0, 0},
    {"0x1F", 0, 0},
    {"3.9", 3, 3},
    {"1e3", 1, 1},
    {"+-3", 0, 0},
    {"--5", 0, 0},
    {"- 3", 0, 0},
    {" - 5", 0, 0},
    {"\xA0"
     "7",
     0, 0},
    {"\x7F"
     "7",
     0, 0},
    {"\x01"
     "7",
     0, 0},
    {"7\xA0"
     "8",
     7, 7},
    {"00000000000000000000042", 42, 42},
    {"2147483647", 2147483647, -1},
    {"2147483648", INT32_MIN, 0},
    {"-2147483648", INT32_MIN, 0},
    {"-2147483649", 2147483647, -1},
    {"4294967295", -1, -1},
    {"4294967296", 0, 0},
    {"4294967297", 1, 1},
    {"99999999999", 1215752191, -6145},
    {"255", 255, 255},
    {"256", 256, 256},
    {"32767", 32767, 32767},
    {"32768", 32768, -32768},
    {"65535", 65535, -1},
    {"65536", 65536, 0},
    {"65791", 65791, 255},
    {"4294967551", 255, 255},
    {"-1", -1, -1},
    {"-65536", -65536, 0},
    {"-32768", -32768, -32768},
    {"-32769", -32769, 32767},
};

TEST(Decimal, ConvertsEveryTableText) {
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(setbyte::atol(c.text.c_str()), c.atol);
        EXPECT_EQ(setbyte::atoi(c.text.c_str()), c.atoi);
    }
}

TEST(Decimal, BlanksAreExactlyTheSixCodes) {
    // Code 0 is left out because it would end the text before the 7.
    for (int code = 1; code < 256; ++code) {
        const char text[] = {static_cast<char>(code), '7', '\0'};
        const bool blank = code == ' ' || (code >= 9 && code <= 13);
        const bool digit = code >= '0' && code <= '9';
        const bool sign = code == '+' || code == '-';
        // A minus gives -7, a digit joins the 7, so 3 gives 37, and a letter gives 0.
        const int32_t expected = blank || sign ? (code == '-' ? -7 : 7)
                                 : digit       ? (code - '0') * 10 + 7
                                               : 0;
        EXPECT_EQ(setbyte::atol(text), expected) << "code " << code;
    }
}

TEST(Decimal, ReadsNothingPastTheTerminatingZero) {
    const char text[] = {'7', '\0', '9', '9', '\0'};
    EXPECT_EQ(setbyte::atol(text), 7);
    // Skipping the zero like a blank would give 5.
    const char empty[] = {'\0', '5', '\0'};
    EXPECT_EQ(setbyte::atoi(empty), 0);
}

// 4294967296 is refused because it would wrap to position 0. For 5000000000, 500000000 times 10
// wraps to 705032704, still above 500000000, so looking for a smaller result would miss the
// overflow.
TEST(Decimal, AnOffsetIsOneDecimalNumberThatReachesNoOtherPosition) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0", true},
        {"42", true},
        {"+42", true},
        {"-0", true},
        {" \t42", true},
        {"42 \t", true},
        {"\n\v\f\r 7 \r\n", true},
        {"000000000000000000042", true},
        {"4294967295", true},
        {"+4294967295", true},
        {"-2147483648", true},
        {"-1", true},
        {"", false},
        {"   ", false},
        {"+", false},
        {"-", false},
        {"0x1F", false},
        {"1k", false},
        {"abc", false},
        {"3.9", false},
        {"1e3", false},
        {"- 3", false},
        {"+-3", false},
        {"--5", false},
        {"4 2", false},
        {"42\xA0", false},
        {"\xA0"
         "42",
         false},
        {"4294967296", false},
        {"4294967297", false},
        {"42949672950", false},
        {"5000000000", false},  // times 10, wraps to above the value it came from
        {"99999999999", false},
        {"-2147483649", false},
        {"-4294967295", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setbyte::is_offset(c.text), c.valid) << "text \"" << c.text << "\"";
    }
}

}  // namespace
