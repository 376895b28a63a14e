// SPDX-License-Identifier: MIT
// The gate into Linux on 32-bit little-endian MIPS (mipsel, the o32 ABI): the syscall
// instruction with up to five arguments, the numbers of the calls the program makes, the
// kernel's struct stat64 and MIPS's own open flags and signal values, over the 32-bit way of
// positioning a file of 2 GiB or more (large_file_32.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

namespace setbyte::kernel {

// The o32 numbers of the calls this program makes, from 4000 up; fstat is fstat64.
enum class Call : long {
    write = 4004,
    close = 4006,
    llseek = 4140,
    rt_sigprocmask = 4195,
    fstat = 4215,
    exit_group = 4246,
    openat = 4288,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in v0,
// its first four arguments in a0 up to a3 and the fifth on the stack, in the word after the 16
// bytes o32 keeps there for the first four (the 24 made room for keep the stack 8-byte
// aligned); the result comes back in v0, and a3 says whether it is an error, which v0 then
// gives as a positive errno. The kernel may change at, v1, t0 up to t9, hi and lo besides.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    register long v0 asm("$2") = static_cast<long>(call);
    register long a0 asm("$4") = a;
    register long a1 asm("$5") = b;
    register long a2 asm("$6") = c;
    register long a3 asm("$7") = d;
    asm volatile(
        "addiu $sp, $sp, -24\n\t"
        "sw %5, 16($sp)\n\t"
        "syscall\n\t"
        "addiu $sp, $sp, 24"
        : "+r"(v0), "+r"(a3)
        : "r"(a0), "r"(a1), "r"(a2), "r"(e)
        : "$1", "$3", "$8", "$9", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi",
          "lo", "memory");
    return a3 != 0 ? -v0 : v0;
}

// MIPS's own O_NOCTTY (the generic 0400 is its O_CREAT) and O_LARGEFILE, which a file of 2 GiB
// or more needs.
constexpr long o_noctty = 0x800;
constexpr long o_largefile = 0x2000;

// MIPS's own signal values: SIG_BLOCK is 1 and SIGXFSZ 31, and its set holds 128 signals.
constexpr long sig_block = 1;
constexpr int sigpipe = 13;
constexpr int sigxfsz = 31;
constexpr unsigned long signal_set_bytes = 128 / 8;

// The kernel's struct stat64 on o32, with the padding its dev_t once left room for; only the
// type bits of st_mode are read.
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

#include "os/linux/large_file_32.hpp"

#endif
