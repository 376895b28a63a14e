// SPDX-License-Identifier: MIT
// The Linux program's own copy of the kernel's interface held to the kernel's headers for one
// processor: compiled (never run) by that processor's compiler, with its gate on the include
// path, it fails to compile where a call number, the layout of struct stat or any other value
// the backend passes or reads differs from the kernel's, the gate's own and the generic ones it
// takes alike.
#include <asm/errno.h>
#include <asm/signal.h>
#include <asm/stat.h>
#include <asm/unistd.h>
#include <linux/fcntl.h>
#include <linux/stat.h>
#include <stddef.h>

#include "os/linux/syscall.hpp"

namespace k = setbyte::kernel;

constexpr long number(k::Call call) { return static_cast<long>(call); }

static_assert(number(k::Call::openat) == __NR_openat, "openat");
static_assert(number(k::Call::close) == __NR_close, "close");
static_assert(number(k::Call::write) == __NR_write, "write");
static_assert(number(k::Call::exit_group) == __NR_exit_group, "exit_group");
static_assert(number(k::Call::rt_sigprocmask) == __NR_rt_sigprocmask, "rt_sigprocmask");

// A 32-bit processor's program asks for the kernel's 64-bit stat, opens with O_LARGEFILE and
// positions through _llseek; a 64-bit one's calls take 64 bits as they stand.
#if __SIZEOF_LONG__ == 4
using KernelStat = struct stat64;
static_assert(number(k::Call::fstat) == __NR_fstat64, "fstat64");
static_assert(number(k::Call::llseek) == __NR__llseek, "_llseek");
static_assert(k::o_largefile == O_LARGEFILE, "O_LARGEFILE");
#else
using KernelStat = struct stat;
static_assert(number(k::Call::fstat) == __NR_fstat, "fstat");
static_assert(number(k::Call::lseek) == __NR_lseek, "lseek");
#endif
static_assert(sizeof(k::Stat) == sizeof(KernelStat), "struct stat's size");
static_assert(offsetof(k::Stat, mode) == offsetof(KernelStat, st_mode), "st_mode's place");

static_assert(k::at_fdcwd == AT_FDCWD, "AT_FDCWD");
static_assert(k::o_rdwr == O_RDWR, "O_RDWR");
static_assert(k::o_noctty == O_NOCTTY, "O_NOCTTY");
static_assert(k::espipe == ESPIPE, "ESPIPE");
static_assert(k::sig_block == SIG_BLOCK, "SIG_BLOCK");
static_assert(k::sigpipe == SIGPIPE, "SIGPIPE");
static_assert(k::sigxfsz == SIGXFSZ, "SIGXFSZ");
static_assert(k::s_ifmt == S_IFMT, "S_IFMT");
static_assert(k::s_ifchr == S_IFCHR, "S_IFCHR");

// rt_sigprocmask takes the size of the kernel's own sigset_t, _NSIG / 8 bytes. x86, ARM and
// s390 keep _NSIG out of their user headers, whose sigset_t is the old 32-signal set of
// sigprocmask; their kernels' own headers give _NSIG as the generic 64.
#ifdef _NSIG
constexpr unsigned long kernel_signals = _NSIG;
#else
constexpr unsigned long kernel_signals = 64;
#endif
static_assert(k::signal_set_bytes == kernel_signals / 8, "the signal set's size, _NSIG / 8");
