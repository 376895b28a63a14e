// SPDX-License-Identifier: MIT
// The kernel's generic system-call interface for a 64-bit processor, which the newer ones
// (aarch64, riscv64) use in place of one of their own: the numbers of the calls the program
// makes and struct stat. A gate that includes it supplies the rest.
#ifndef SETBYTE_OS_LINUX_GENERIC_ABI_HPP
#define SETBYTE_OS_LINUX_GENERIC_ABI_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The numbers of the generic table: it has no open (openat is the only one), and its fstat is
// the generic one, with the struct stat below.
enum class Call : long {
    openat = 56,
    close = 57,
    lseek = 62,
    write = 64,
    fstat = 80,
    exit_group = 94,
    rt_sigprocmask = 135,
};

// The generic struct stat; only the type bits of st_mode are read.
struct Stat {
    uint64_t dev;
    uint64_t ino;
    uint32_t mode;
    uint32_t nlink;
    uint32_t uid;
    uint32_t gid;
    uint64_t rdev;
    uint64_t padding;
    int64_t size;
    int32_t block_size;
    int32_t padding2;
    int64_t blocks;
    int64_t times[6];
    uint32_t reserved[2];
};
static_assert(sizeof(Stat) == 128, "the kernel writes 128 bytes");

}  // namespace setbyte::kernel

#endif
