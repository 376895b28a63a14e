// SPDX-License-Identifier: MIT
// What MIPS's kernels define for themselves alike on o32 and n64, in place of the generic
// values (generic_fcntl.hpp, generic_signal.hpp): the open flag O_NOCTTY, the signal values and
// the signal set's size; and the one layout of struct stat they share (o32's stat64 is n64's
// stat). A gate that includes it supplies the rest.
#ifndef SETBYTE_OS_LINUX_MIPS_VALUES_HPP
#define SETBYTE_OS_LINUX_MIPS_VALUES_HPP

#include <stdint.h>

namespace setbyte::kernel {

// MIPS's own O_NOCTTY: the generic 0400 is its O_CREAT.
constexpr long o_noctty = 0x800;

// MIPS's own signal values: SIG_BLOCK is 1 and SIGXFSZ 31, and its set holds 128 signals.
constexpr long sig_block = 1;
constexpr int sigpipe = 13;
constexpr int sigxfsz = 31;
constexpr unsigned long signal_set_bytes = 128 / 8;

// The kernel's struct stat64 on o32 and struct stat on n64, laid out alike, 64-bit fields on
// 8-byte boundaries, with the padding their dev_t once left room for; only the type bits of
// st_mode are read.
struct Stat {
    uint32_t dev;
    uint32_t padding[3];
    uint64_t ino;
    uint32_t mode;
    uint32_t nlink;
    uint32_t uid;
    uint32_t gid;
    uint32_t rdev;
    uint32_t padding2[3];
    int64_t size;
    uint32_t times[6];
    uint32_t block_size;
    uint32_t padding3;
    int64_t blocks;
};
static_assert(sizeof(Stat) == 104, "the kernel writes 104 bytes");

}  // namespace setbyte::kernel

#endif
