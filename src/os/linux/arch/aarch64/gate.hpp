// SPDX-License-Identifier: MIT
// The gate into Linux on aarch64: the svc instruction with up to four arguments, over the kernel's
// generic call numbers and struct stat (generic_abi.hpp) and the 64-bit way of opening and
// positioning a file of any size (large_file_64.hpp), with the kernel's generic O_NOCTTY and signal
// values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include "os/linux/generic_abi.hpp"
#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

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

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
