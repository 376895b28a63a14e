// SPDX-License-Identifier: MIT
// The extended-length form of a full Windows path, which the MAX_PATH limit does not apply to.
#include "os/win32/long_path.hpp"

namespace setbyte::win32 {
namespace {

bool is_letter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool starts_with(const char16_t* text, const char16_t* prefix) {
    for (; *prefix != 0; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

}  // namespace

bool to_extended_path(const char16_t* full, char16_t* out, uint32_t room) {
    const char16_t* prefix = u"";
    if (starts_with(full, u"\\\\?\\") || starts_with(full, u"\\\\.\\")) {
        // Already past the limit's reach, or a device.
    } else if (starts_with(full, u"\\\\")) {
        prefix = u"\\\\?\\UNC\\";
        full += 2;  // the server name follows UNC\ with no backslashes of its own
    } else if (is_letter(full[0]) && full[1] == u':' && full[2] == u'\\') {
        prefix = u"\\\\?\\";
    }
    uint32_t n = 0;
    for (; *prefix != 0; ++prefix) {
        if (n + 1 >= room) return false;
        out[n++] = *prefix;
    }
    for (; *full != 0; ++full) {
        if (n + 1 >= room) return false;
        out[n++] = *full;
    }
    if (n >= room) return false;
    out[n] = 0;
    return true;
}

bool may_be_too_long(uint32_t error) {
    return error == error_path_not_found || error == error_filename_exced_range;
}

}  // namespace setbyte::win32
