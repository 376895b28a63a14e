// SPDX-License-Identifier: MIT
// The one gate into Linux, the processor's (arch/<processor>/gate.hpp, found on the include
// path the sub-build sets), and the values of the interface that travel through it which no
// processor defines for itself. Every gate supplies the Call numbers, syscall() with at least
// four arguments, Stat with the kernel's st_mode, the open flags o_noctty and o_largefile (the
// flag a file of 2 GiB or more needs, 0 where the kernel needs none), the signal values sig_block,
// sigpipe, sigxfsz and signal_set_bytes (its own, or the kernel's generic ones of
// generic_fcntl.hpp and generic_signal.hpp), and seek(), which positions a handle at any offset up
// to 4 GiB - 1 from the start and returns at least 0 or -errno.
#ifndef SETBYTE_OS_LINUX_SYSCALL_HPP
#define SETBYTE_OS_LINUX_SYSCALL_HPP

#include <stdint.h>

#include "gate.hpp"

namespace setbyte::kernel {

// The kernel defines these once for every processor: AT_FDCWD in linux/fcntl.h, O_RDWR in
// asm-generic/fcntl.h, which no processor's own fcntl.h overrides, ESPIPE in
// asm-generic/errno-base.h, which every processor's errno.h includes, and the file types in
// linux/stat.h.
constexpr long at_fdcwd = -100;
constexpr long o_rdwr = 02;
constexpr long espipe = 29;
constexpr uint32_t s_ifmt = 0170000;
constexpr uint32_t s_ifchr = 0020000;

}  // namespace setbyte::kernel

#endif
