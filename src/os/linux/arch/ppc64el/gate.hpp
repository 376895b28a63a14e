// SPDX-License-Identifier: MIT
// The gate into Linux on 64-bit little-endian POWER: the sc instruction with up to four arguments,
// the numbers of the calls the program makes and the kernel's struct stat, over the 64-bit way of
// opening and positioning a file of any size (large_file_64.hpp), with the kernel's generic
// O_NOCTTY and signal values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

// The POWER numbers of the calls this program makes.
enum class Call : long {
    write = 4,
    close = 6,
    lseek = 19,
    fstat = 108,
    rt_sigprocmask = 174,
    exit_group = 234,
    openat = 286,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in r0,
// its arguments in r3 up to r8 (four are enough here), and the result comes back in r3. A
// failed call sets the summary-overflow bit of cr0 and leaves a positive errno in r3, which is
// negated here, so the backend sees what it sees on every other processor. The kernel may
// change r0 and r4 up to r12, the count register, XER and cr0.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long r0 asm("r0") = static_cast<long>(call);
    register long r3 asm("r3") = a;
    register long r4 asm("r4") = b;
    register long r5 asm("r5") = c;
    register long r6 asm("r6") = d;
    asm volatile(
        "sc\n\t"
        "bns+ 1f\n\t"
        "neg %1, %1\n"
        "1:"
        : "+r"(r0), "+r"(r3), "+r"(r4), "+r"(r5), "+r"(r6)
        :
        : "r7", "r8", "r9", "r10", "r11", "r12", "ctr", "xer", "cr0", "memory");
    return r3;
}

// The kernel's struct stat on 64-bit POWER, x86-64's layout; only the type bits of st_mode are
// read.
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
    uint64_t block_size;
    uint64_t blocks;
    uint64_t times[6];
    uint64_t reserved[3];
};
static_assert(sizeof(Stat) == 144, "the kernel writes 144 bytes");

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
