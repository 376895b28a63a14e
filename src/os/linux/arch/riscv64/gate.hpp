// SPDX-License-Identifier: MIT
// The gate into Linux on riscv64: the ecall instruction with up to four arguments, the numbers
// of the calls the program makes, the kernel's struct stat, and how the program opens and
// positions a file of any size.
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The numbers of the kernel's generic table, which riscv64 uses: it has no open (openat is the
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

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in a7,
// its arguments in a0 up to a5 (four are enough here), and the result comes back in a0; no
// other register is changed.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long a7 asm("a7") = static_cast<long>(call);
    register long a0 asm("a0") = a;
    register long a1 asm("a1") = b;
    register long a2 asm("a2") = c;
    register long a3 asm("a3") = d;
    asm volatile("ecall" : "+r"(a0) : "r"(a7), "r"(a1), "r"(a2), "r"(a3) : "memory");
    return a0;
}

// A 64-bit kernel opens every file as large: no flag is needed for one of 2 GiB or more.
constexpr long o_largefile = 0;

// The position `position` bytes from the start (SEEK_SET): the new position, or an error as
// -errno. lseek takes the whole 64-bit offset.
inline long seek(int handle, uint32_t position) {
    constexpr long from_start = 0;
    return syscall(Call::lseek, handle, static_cast<long>(position), from_start);
}

// The kernel's generic struct stat, riscv64's; only the type bits of st_mode are read.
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
