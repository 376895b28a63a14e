// SPDX-License-Identifier: MIT
// The gate into Linux on 32-bit little-endian MIPS (mipsel, the o32 ABI): the syscall
// instruction with up to five arguments, the numbers of the calls the program makes and o32's
// O_LARGEFILE, with MIPS's own O_NOCTTY, signal values and struct stat64 (mips_values.hpp), over
// the 32-bit way of positioning a file of 2 GiB or more (large_file_32.hpp). What is here is what
// o32 has otherwise than mips64el's n64.
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include "os/linux/mips_values.hpp"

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

// o32's O_LARGEFILE, which a file of 2 GiB or more needs.
constexpr long o_largefile = 0x2000;

}  // namespace setbyte::kernel

#include "os/linux/large_file_32.hpp"

#endif
