// SPDX-License-Identifier: MIT
// What every 32-bit ARM kernel with the EABI (armhf and armel alike) gives a program: the svc
// gate with up to five arguments, the numbers of the calls the program makes, struct stat64 and
// the open flag a file of 2 GiB or more needs. A gate that includes it supplies the rest.
#ifndef SETBYTE_OS_LINUX_ARM_EABI_HPP
#define SETBYTE_OS_LINUX_ARM_EABI_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The EABI numbers of the calls this program makes; fstat is fstat64.
enum class Call : long {
    write = 4,
    close = 6,
    llseek = 140,
    rt_sigprocmask = 175,
    fstat = 197,
    exit_group = 248,
    openat = 322,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in r7,
// its arguments in r0 up to r5 (five are enough here), and the result comes back in r0; no
// other register is changed.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    register long r7 asm("r7") = static_cast<long>(call);
    register long r0 asm("r0") = a;
    register long r1 asm("r1") = b;
    register long r2 asm("r2") = c;
    register long r3 asm("r3") = d;
    register long r4 asm("r4") = e;
    asm volatile("svc #0" : "+r"(r0) : "r"(r7), "r"(r1), "r"(r2), "r"(r3), "r"(r4) : "memory");
    return r0;
}

// ARM's O_LARGEFILE, which a file of 2 GiB or more needs.
constexpr long o_largefile = 0400000;

// The kernel's struct stat64 on ARM, 64-bit fields on 8-byte boundaries as the EABI lays them
// out; only the type bits of st_mode are read.
struct Stat {
    uint64_t dev;
    uint32_t padding;
    uint32_t short_ino;
    uint32_t mode;
    uint32_t nlink;
    uint32_t uid;
    uint32_t gid;
    uint64_t rdev;
    uint32_t padding2[2];
    int64_t size;
    uint32_t block_size;
    uint32_t padding3;
    uint64_t blocks;
    uint32_t times[6];
    uint64_t ino;
};
static_assert(sizeof(Stat) == 104, "the kernel writes 104 bytes");

}  // namespace setbyte::kernel

#endif
