// SPDX-License-Identifier: MIT
// The gate into Linux on 64-bit little-endian MIPS (mips64el, the n64 ABI): the syscall
// instruction with up to four arguments and the numbers of the calls the program makes, with
// MIPS's own O_NOCTTY, signal values and struct stat (mips_values.hpp), over the 64-bit way of
// opening and positioning a file of any size (large_file_64.hpp). What is here is what n64 has
// otherwise than mipsel's o32.
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include "os/linux/mips_values.hpp"

namespace setbyte::kernel {

// The n64 numbers of the calls this program makes, from 5000 up.
enum class Call : long {
    write = 5001,
    close = 5003,
    fstat = 5005,
    lseek = 5008,
    rt_sigprocmask = 5014,
    exit_group = 5205,
    openat = 5247,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in v0,
// its arguments in a0 up to a5 (four are enough here); the result comes back in v0, and a3 says
// whether it is an error, which v0 then gives as a positive errno. The kernel may change at,
// v1, t0 up to t3 (n64's registers 10 to 15), t8, t9, hi and lo besides.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long v0 asm("$2") = static_cast<long>(call);
    register long a0 asm("$4") = a;
    register long a1 asm("$5") = b;
    register long a2 asm("$6") = c;
    register long a3 asm("$7") = d;
    asm volatile("syscall"
                 : "+r"(v0), "+r"(a3)
                 : "r"(a0), "r"(a1), "r"(a2)
                 : "$1", "$3", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi", "lo",
                   "memory");
    return a3 != 0 ? -v0 : v0;
}

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
