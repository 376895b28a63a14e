// SPDX-License-Identifier: MIT
// Decimal conversion of command-line numbers, with fixed widths and wrap-around.
#include "cli/decimal.hpp"

namespace setbyte {
namespace {

// Exactly these six, whatever the locale or code page.
bool is_blank(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Inline, which Open Watcom does only when asked: a call in the digit loops costs it more
// than the test.
inline bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// Past the blanks and the one sign a number may open with; whether that sign is a minus.
const uint8_t* skip_sign(const char* text, bool* negative) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (is_blank(*p)) ++p;
    *negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    return p;
}

}  // namespace

int32_t atol(const char* text) {
    bool negative;  // skip_sign's to set
    const uint8_t* p = skip_sign(text, &negative);
    // Unsigned arithmetic wraps modulo 2^32 at every step, as the value must. The digit is
    // unsigned 8 bits, with no sign to extend, and is read after the multiplication, across
    // which Open Watcom has no register free to keep it in.
    uint32_t value = 0;
    for (; is_digit(*p); ++p) {
        value *= 10U;
        value += static_cast<uint8_t>(*p - '0');
    }
    if (negative) value = 0U - value;
    return static_cast<int32_t>(value);
}

int16_t atoi(const char* text) { return static_cast<int16_t>(atol(text)); }

bool is_offset(const char* text) {
    bool negative;  // skip_sign's to set
    const uint8_t* p = skip_sign(text, &negative);
    const uint8_t* const digits = p;
    uint32_t value = 0;
    for (; is_digit(*p); ++p) {
        // 429496729 * 10 + 5 is 2^32 - 1. Up to that value, ten times it leaves room for a
        // digit of at most 5, and a larger one wraps round to at most 3, less than itself.
        if (value > 429496729U) return false;
        value *= 10U;
        const uint8_t digit = static_cast<uint8_t>(*p - '0');
        value += digit;
        if (value < digit) return false;
    }
    if (p == digits) return false;
    while (is_blank(*p)) ++p;
    // From 2^31 down for a negative offset, 2^32 - 1 up for a positive one.
    return *p == '\0' && (!negative || value <= 0x80000000U);
}

}  // namespace setbyte
