// SPDX-License-Identifier: MIT
// atol, atoi and is_offset over arbitrary bytes, against the C library's reading of the same
// text in the C locale, whose blanks are the same six codes.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "cli/decimal.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Reading {
    uint32_t bits;  // the value modulo 2^32
    bool exact;     // no digit run too long for a 64-bit value
    bool number;    // there were digits
    long long value;
    const char* end;
};

Reading read(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(text, &end, 10);
    Reading r{static_cast<uint32_t>(value), errno != ERANGE, end != text, value, end};
    if (r.exact) return r;
    // Too long for strtoll: the digits before `end`, reduced digit by digit.
    const char* digits = end;
    while (digits > text && is_digit(digits[-1])) --digits;
    uint64_t bits = 0;
    for (const char* p = digits; p != end; ++p) bits = (bits * 10 + (*p - '0')) % (1ULL << 32);
    if (digits > text && digits[-1] == '-') bits = ((1ULL << 32) - bits) % (1ULL << 32);
    r.bits = static_cast<uint32_t>(bits);
    return r;
}

bool only_blanks(const char* p) {
    for (; *p != '\0'; ++p) {
        if (strchr(" \t\n\v\f\r", *p) == nullptr) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text ends at the first zero byte; whatever lies behind it must change nothing.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = bytes.c_str();
    const Reading r = read(text.c_str());

    const int32_t atol = setbyte::atol(bytes.c_str());
    if (static_cast<uint32_t>(atol) != r.bits) abort();
    if (setbyte::atol(text.c_str()) != atol) abort();
    if (setbyte::atoi(bytes.c_str()) != static_cast<int16_t>(static_cast<uint16_t>(r.bits))) {
        abort();
    }

    const bool offset = r.number && r.exact && r.value >= -2147483648LL &&
                        r.value <= 4294967295LL && only_blanks(r.end);
    if (setbyte::is_offset(bytes.c_str()) != offset) abort();
    return 0;
}
