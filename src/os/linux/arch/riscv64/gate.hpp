// SPDX-License-Identifier: MIT
// The gate into Linux on riscv64: the ecall instruction with up to four arguments, over the
// kernel's generic call numbers and struct stat (generic_abi.hpp) and the 64-bit way of opening and
// positioning a file of any size (large_file_64.hpp), with the kernel's generic O_NOCTTY and signal
// values (generic_fcntl.hpp, generic_signal.hpp).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include "os/linux/generic_abi.hpp"
#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

namespace setbyte::kernel {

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

}  // namespace setbyte::kernel

#include "os/linux/large_file_64.hpp"

#endif
