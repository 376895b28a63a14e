// SPDX-License-Identifier: MIT
// The one gate into Linux, the processor's (arch/<processor>/gate.hpp, found on the include
// path the sub-build sets), and the values of the interface that travel through it, the same on
// every processor this program is built for. Every gate supplies the Call numbers, syscall()
// with at least four arguments, Stat with the kernel's st_mode, the open flag a file of 2 GiB
// or more needs (o_largefile, 0 where the kernel needs none) and seek(), which positions a
// handle at any offset up to 4 GiB - 1 from the start and returns at least 0 or -errno.
#ifndef SETBYTE_OS_LINUX_SYSCALL_HPP
#define SETBYTE_OS_LINUX_SYSCALL_HPP

#include <stdint.h>

#include "gate.hpp"

namespace setbyte::kernel {

constexpr long at_fdcwd = -100;
constexpr long o_rdwr = 02;
constexpr long o_noctty = 0400;
constexpr long espipe = 29;
constexpr long sig_block = 0;
// Signal n is bit n - 1 of the kernel's 8-byte set: SIGPIPE is 13, SIGXFSZ 25.
constexpr unsigned long sigpipe_bit = 1UL << (13 - 1);
constexpr unsigned long sigxfsz_bit = 1UL << (25 - 1);
constexpr uint32_t s_ifmt = 0170000;
constexpr uint32_t s_ifchr = 0020000;

}  // namespace setbyte::kernel

#endif
