// SPDX-License-Identifier: MIT
// The gate into Linux on s390x: the svc instruction with up to four arguments, the numbers of the
// calls the program makes and the kernel's struct stat, over the 64-bit way of opening and
// positioning a file of any size (large_file_64.hpp), with the kernel's generic O_NOCTTY and signal
// values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

// The s390x numbers of the calls this program makes.
enum class Call : long {
    write = 4,
    close = 6,
    lseek = 19,
    fstat = 108,
    rt_sigprocmask = 175,
    exit_group = 248,
    openat = 288,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in r1
// (svc 0 says it is there), its arguments in r2 up to r7 (four are enough here), and the
// result comes back in r2; no other register is changed, but the condition code may be.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    register long r1 asm("r1") = static_cast<long>(call);
    register long r2 asm("r2") = a;
    register long r3 asm("r3") = b;
    register long r4 asm("r4") = c;
    register long r5 asm("r5") = d;
    asm volatile("svc 0" : "+d"(r2) : "d"(r1), "d"(r3), "d"(r4), "d"(r5) : "cc", "memory");
    return r2;
}

// The kernel's struct stat on s390x, whose block size and count come after the times; only the
// type bits of st_mode are read.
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
    uint64_t times[6];
    uint64_t block_size;
    int64_t blocks;
    uint64_t reserved[3];
};
static_assert(sizeof(Stat) == 144, "the kernel writes 144 bytes");

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
