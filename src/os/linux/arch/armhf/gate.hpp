// SPDX-License-Identifier: MIT
// The gate into Linux on armhf: the EABI's gate, call numbers, struct stat64 and O_LARGEFILE
// (arm_eabi.hpp), with the kernel's generic O_NOCTTY and signal values (generic_fcntl.hpp,
// generic_signal.hpp), over the 32-bit way of positioning a file of 2 GiB or more
// (large_file_32.hpp). The kernel sees armhf's programs as armel's: the two differ only in the
// float ABI (armhf's is the hard-float one) and the code the compiler makes (arch.cmake).
#ifndef SETBYTE_OS_LINUX_ARCH_GATE_HPP
#define SETBYTE_OS_LINUX_ARCH_GATE_HPP

#include "os/linux/arm_eabi.hpp"
#include "os/linux/generic_fcntl.hpp"
#include "os/linux/generic_signal.hpp"

#include "os/linux/large_file_32.hpp"

#endif
