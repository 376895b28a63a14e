// SPDX-License-Identifier: MIT
// How a program on a 64-bit kernel opens and positions a file of any size, which every 64-bit
// processor does alike: a gate includes it at its end, after its Call numbers and syscall().
#ifndef SETBYTE_OS_LINUX_LARGE_FILE_64_HPP
#define SETBYTE_OS_LINUX_LARGE_FILE_64_HPP

#include <stdint.h>

namespace setbyte::kernel {

// A 64-bit kernel opens every file as large: no flag is needed for one of 2 GiB or more.
constexpr long o_largefile = 0;

// The position `position` bytes from the start (SEEK_SET): the new position, or an error as
// -errno. lseek takes the whole 64-bit offset.
inline long seek(int handle, uint32_t position) {
    constexpr long from_start = 0;
    return syscall(Call::lseek, handle, static_cast<long>(position), from_start);
}

}  // namespace setbyte::kernel

#endif
