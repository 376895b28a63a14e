// SPDX-License-Identifier: MIT
// The kernel's generic signal values, those a processor may define for itself: a gate whose
// kernel takes the generic ones includes this; one whose kernel has its own (MIPS: SIG_BLOCK 1,
// SIGXFSZ 31, 128 signals) writes them all in its gate instead.
#ifndef SETBYTE_OS_LINUX_GENERIC_SIGNAL_HPP
#define SETBYTE_OS_LINUX_GENERIC_SIGNAL_HPP

namespace setbyte::kernel {

constexpr long sig_block = 0;
constexpr int sigpipe = 13;
constexpr int sigxfsz = 25;
// The bytes of the kernel's own signal set, which rt_sigprocmask takes the size of: one bit for
// each of its 64 signals.
constexpr unsigned long signal_set_bytes = 64 / 8;

}  // namespace setbyte::kernel

#endif
