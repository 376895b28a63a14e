// SPDX-License-Identifier: MIT
// The kernel's generic value of the open flag a processor may define for itself: a gate whose
// kernel takes the generic one includes this; one whose kernel has its own (MIPS's O_NOCTTY is
// 04000, the generic 0400 being its O_CREAT) writes it in its gate instead.
#ifndef SETBYTE_OS_LINUX_GENERIC_FCNTL_HPP
#define SETBYTE_OS_LINUX_GENERIC_FCNTL_HPP

namespace setbyte::kernel {

constexpr long o_noctty = 0400;

}  // namespace setbyte::kernel

#endif
