// SPDX-License-Identifier: MIT
// The extended-length form of a full Windows path, which the MAX_PATH limit does not apply to.
#ifndef SETBYTE_OS_WIN32_LONG_PATH_HPP
#define SETBYTE_OS_WIN32_LONG_PATH_HPP

#include <stdint.h>

namespace setbyte::win32 {

// A plain path of this many 16-bit units, its zero included, is too long for Windows unless
// the system has long paths enabled.
constexpr uint32_t max_path = 260;

// What a plain open of a path past MAX_PATH fails with on a system without long paths.
constexpr uint32_t error_path_not_found = 3;
constexpr uint32_t error_filename_exced_range = 206;

// The longest path Windows takes in any form, its zero included.
constexpr uint32_t max_extended_path = 32768;

// Writes the `\\?\` form of `full`, a full path as GetFullPathNameW gives it, to `out` (room
// for `room` units, the zero included): `C:\dir\name` becomes `\\?\C:\dir\name` and
// `\\server\share\name` becomes `\\?\UNC\server\share\name`; a path already in `\\?\` or `\\.\`
// form, or of any other shape, is copied unchanged. False, with `out` undefined, when the
// result does not fit.
bool to_extended_path(const char16_t* full, char16_t* out, uint32_t room);

// Whether a plain open that failed with `error` may have failed for the length of its full
// path alone, so that its extended form is worth one more try. A folder that does not exist
// fails the same way.
bool may_be_too_long(uint32_t error);

}  // namespace setbyte::win32

#endif
