// SPDX-License-Identifier: MIT
// Decimal conversion of command-line numbers, with fixed widths and wrap-around.
#include "cli/decimal.hpp"

namespace setbyte {
namespace {

// Exactly these six, whatever the locale or code page.
bool is_blank(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t atol(const char* text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (is_blank(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Unsigned arithmetic wraps modulo 2^32 at every step, as the value must.
    uint32_t value = 0;
    for (; is_digit(*p); ++p) value = value * 10U + (*p - '0');
    if (negative) value = 0U - value;
    return static_cast<int32_t>(value);
}

int16_t atoi(const char* text) { return static_cast<int16_t>(atol(text)); }

bool is_offset(const char* text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (is_blank(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!is_digit(*p)) return false;
    uint32_t value = 0;
    for (; is_digit(*p); ++p) {
        // 429496729 * 10 + 5 is 2^32 - 1. Below that a digit can't wrap; at it, a wrap gives
        // at most 3, which is less than the value: no division needed.
        if (value > 429496729U) return false;
        const uint32_t next = value * 10U + (*p - '0');
        if (next < value) return false;
        value = next;
    }
    while (is_blank(*p)) ++p;
    // From 2^31 down for a negative offset, 2^32 - 1 up for a positive one.
    return *p == '\0' && (!negative || value <= 0x80000000U);
}

}  // namespace setbyte
