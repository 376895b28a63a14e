// SPDX-License-Identifier: MIT
// The gate into Linux on i386: the int 0x80 instruction with up to five arguments, the numbers of
// the calls the program makes, the kernel's struct stat64 and the open flag a file of 2 GiB or more
// needs, over the 32-bit way of positioning one (large_file_32.hpp), with the kernel's generic
// O_NOCTTY and signal values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include <stdint.h>

#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

// The i386 numbers of the calls this program makes; fstat is fstat64.
enum class Call : long {
    write = 4,
    close = 6,
    llseek = 140,
    rt_sigprocmask = 175,
    fstat = 197,
    exit_group = 252,
    openat = 295,
};

// The kernel's result, or an error as -errno (-4095 to -1). The call's number travels in EAX,
// its arguments in EBX, ECX, EDX, ESI and EDI, and the result comes back in EAX; no other
// register is changed.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    long result = static_cast<long>(call);
    asm volatile("int $0x80" : "+a"(result) : "b"(a), "c"(b), "d"(c), "S"(d), "D"(e) : "memory");
    return result;
}

// i386's O_LARGEFILE, which a file of 2 GiB or more needs.
constexpr long o_largefile = 0100000;

// The kernel's struct stat64 on i386, its 64-bit fields on 4-byte boundaries (word pairs here);
// only the type bits of st_mode are read.
struct Stat {
    uint32_t dev[2];
    uint32_t padding;
    uint32_t short_ino;
    uint32_t mode;
    uint32_t nlink;
    uint32_t uid;
    uint32_t gid;
    uint32_t rdev[2];
    uint32_t padding2;
    uint32_t size[2];
    uint32_t block_size;
    uint32_t blocks[2];
    uint32_t times[6];
    uint32_t ino[2];
};
static_assert(sizeof(Stat) == 96, "the kernel writes 96 bytes");

}  // namespace setbyte::kernel

#include "os/linux/large_file_32.hpp"

#endif
