// SPDX-License-Identifier: MIT
// The gate into Linux on x86-64: the syscall instruction with up to four arguments, the numbers of
// the calls the program makes and the kernel's struct stat, over the 64-bit way of opening and
// positioning a file of any size (large_file_64.hpp), with the kernel's generic O_NOCTTY and signal
// values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

// The x86-64 numbers of the calls this program makes.
enum class Call : long {
    write = 1,
    close = 3,
    fstat = 5,
    lseek = 8,
    rt_sigprocmask = 14,
    exit_group = 231,
    openat = 257,
};

// The kernel's result, or an error as -errno (-4095 to -1). The instruction itself overwrites
// RCX and R11; the fourth argument travels in R10, not RCX as in a function call.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    long result = static_cast<long>(call);
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "+a"(result)
                 : "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
}

// The kernel's struct stat on x86-64; only the type bits of st_mode are read.
struct Stat {
    uint64_t dev;
    uint64_t ino;
    uint64_t nlink;
    uint32_t mode;
    uint32_t uid;
    uint32_t gid;
    uint32_t padding;
    uint64_t rdev;
    int64_t size;
    int64_t block_size;
    int64_t blocks;
    uint64_t times[6];
    int64_t reserved[3];
};
static_assert(sizeof(Stat) == 144, "the kernel writes 144 bytes");

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
