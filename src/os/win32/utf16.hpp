// SPDX-License-Identifier: MIT
// Wide command lines and file names as UTF-8 bytes, and back, losing no unpaired surrogate.
#ifndef SETBYTE_OS_WIN32_UTF16_HPP
#define SETBYTE_OS_WIN32_UTF16_HPP

#include <stdint.h>

namespace setbyte::win32 {

// Windows takes any sequence of 16-bit units as a command line or a file name, paired
// surrogates or not. An unpaired one is written as the three bytes its code point would take,
// so that it comes back unchanged.

// Converts `wide` up to its zero unit, or `units` units if it is longer, into `bytes` (room
// for 3 * units + 1) with a zero byte at the end. Returns the number of bytes before it.
uint32_t to_utf8(const char16_t* wide, uint32_t units, char* bytes);

// Converts `bytes` up to its zero byte into `wide`, with a zero unit at the end. False, with
// `wide` undefined, when the bytes are not UTF-8 (surrogates allowed) or need more than
// `room` units with the zero.
bool to_utf16(const char* bytes, char16_t* wide, uint32_t room);

}  // namespace setbyte::win32

#endif
