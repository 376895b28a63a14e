// SPDX-License-Identifier: MIT
// Wide command lines and file names as UTF-8 bytes, and back, losing no unpaired surrogate.
#include "os/win32/utf16.hpp"

namespace setbyte::win32 {
namespace {

bool is_high_surrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool is_low_surrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char* put(char* out, uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The code point that starts at `p`, or 0xFFFFFFFF for a malformed or overlong sequence;
// `p` moves past it.
uint32_t take(const uint8_t*& p) {
    constexpr uint32_t bad = 0xFFFFFFFFU;
    const uint8_t lead = *p++;
    if (lead < 0x80) return lead;
    int more = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, code = lead & 0x1FU, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, code = lead & 0x0FU, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, code = lead & 0x07U, least = 0x10000;
    } else {
        return bad;
    }
    for (; more > 0; --more) {
        // A zero byte is no continuation, so this never reads past the end.
        if ((*p & 0xC0) != 0x80) return bad;
        code = (code << 6) | (*p++ & 0x3FU);
    }
    return code < least || code > 0x10FFFF ? bad : code;
}

}  // namespace

uint32_t to_utf8(const char16_t* wide, uint32_t units, char* bytes) {
    char* out = bytes;
    for (uint32_t i = 0; i < units && wide[i] != 0; ++i) {
        uint32_t code = wide[i];
        if (is_high_surrogate(code) && i + 1 < units && is_low_surrogate(wide[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[++i] - 0xDC00U);
        }
        out = put(out, code);
    }
    *out = '\0';
    return static_cast<uint32_t>(out - bytes);
}

bool to_utf16(const char* bytes, char16_t* wide, uint32_t room) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes);
    uint32_t n = 0;
    while (*p != 0) {
        const uint32_t code = take(p);
        if (code == 0xFFFFFFFFU) return false;
        if (code < 0x10000) {
            if (n + 1 >= room) return false;
            wide[n++] = static_cast<char16_t>(code);
        } else {
            if (n + 2 >= room) return false;
            wide[n++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            wide[n++] = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    if (n >= room) return false;
    wide[n] = 0;
    return true;
}

}  // namespace setbyte::win32
