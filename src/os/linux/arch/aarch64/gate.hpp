// SPDX-License-Identifier: MIT
// The gate into Linux on aarch64: the svc instruction with up to four arguments, the numbers
// of the calls the program makes, the kernel's struct stat, and how the program opens and
// positions a file of any size.
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The numbers of the kernel's generic table, which aarch64 uses: it has no open (openat is the
// only one) and its fstat is the generic one, with the generic struct stat below.
enum class Call : long {
    openat = 56,
    close = 57,
    lseek = 62,
    write = 64,
    fstat = 80,
    exit_group = 94,
    rt_sigprocmask = 135,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in x8,
// its arguments in x0 up to x5 (four are enough here), and the result comes back in x0; no
// other register is changed.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long x8 asm("x8") = static_cast<long>(call);
    register long x0 asm("x0") = a;
    register long x1 asm("x1") = b;
    register long x2 asm("x2") = c;
    register long x3 asm("x3") = d;
    asm volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
    return x0;
}

// A 64-bit kernel opens every file as large: no flag is needed for one of 2 GiB or more.
constexpr long o_largefile = 0;

// The position `position` bytes from the start (SEEK_SET): the new position, or an error as
// -errno. lseek takes the whole 64-bit offset.
inline long seek(int handle, uint32_t position) {
    constexpr long from_start = 0;
    return syscall(Call::lseek, handle, static_cast<long>(position), from_start);
}

// The kernel's generic struct stat, aarch64's; only the type bits of st_mode are read.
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
