// SPDX-License-Identifier: MIT
// How a 32-bit program positions a file of 2 GiB or more, which every 32-bit processor does
// alike: a gate includes it at its end, after its Call numbers (llseek among them) and a
// syscall() with five arguments. Such a file also needs the gate's own o_largefile, without
// which its open fails (EOVERFLOW), and fstat64 as the gate's fstat, whose struct stat64 holds
// its size where the older call fails.
#ifndef SETBYTE_OS_LINUX_LARGE_FILE_32_HPP
#define SETBYTE_OS_LINUX_LARGE_FILE_32_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The position `position` bytes from the start (SEEK_SET): 0, or an error as -errno. A 32-bit
// program's lseek takes a signed 32-bit offset, so positions from 2 GiB up go through _llseek,
// which takes the offset's high and low words and writes the new position to memory.
inline long seek(int handle, uint32_t position) {
    constexpr long from_start = 0;
    uint64_t reached;
    return syscall(Call::llseek, handle, 0, static_cast<long>(position),
                   reinterpret_cast<long>(&reached), from_start);
}

}  // namespace setbyte::kernel

#endif
