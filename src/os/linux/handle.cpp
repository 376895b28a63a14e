// SPDX-License-Identifier: MIT
// Linux backend of the handle calls and the heap: raw system calls, no C library.
#include "os/handle.hpp"

#include "os/linux/syscall.hpp"

namespace setbyte::os {
namespace {

using namespace kernel;

// SIGPIPE (standard output a pipe nobody reads) and SIGXFSZ (a byte past the file-size limit)
// would end the process before its write failed. Blocked, they stay pending, the write fails
// with EPIPE or EFBIG, and exit_group drops them.
bool signals_blocked = false;

void block_write_signals() {
    if (signals_blocked) return;
    signals_blocked = true;
    // The kernel's set is an array of longs, signal n its bit n - 1: both are in the first long.
    constexpr int long_bits = 8 * sizeof(unsigned long);
    static_assert(sigpipe <= long_bits && sigxfsz <= long_bits, "both signals in the first long");
    constexpr unsigned long bits = 1UL << (sigpipe - 1) | 1UL << (sigxfsz - 1);
    const unsigned long set[signal_set_bytes / sizeof bits] = {bits};
    syscall(Call::rt_sigprocmask, sig_block, reinterpret_cast<long>(set), 0, sizeof set);
}

}  // namespace

int open_update(const char* name) {
    // O_NOCTTY: a terminal named as the target must not become our controlling terminal.
    const long handle = syscall(Call::openat, at_fdcwd, reinterpret_cast<long>(name),
                                o_rdwr | o_noctty | o_largefile);
    return handle < 0 ? no_handle : static_cast<int>(handle);
}

bool set_position(int handle, uint32_t position) {
    // A pipe or a terminal has no positions; like an MS-DOS device it still takes the byte.
    const long result = seek(handle, position);
    return result >= 0 || result == -espipe;
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    block_write_signals();
    const long written = syscall(Call::write, handle, reinterpret_cast<long>(bytes), count);
    return written < 0 ? -1 : static_cast<int32_t>(written);
}

bool close(int handle) { return syscall(Call::close, handle) == 0; }

bool is_character_device(int handle) {
    // In .bss, already zero: clearing it on the stack would take a memset there is none of.
    static Stat info;
    return syscall(Call::fstat, handle, reinterpret_cast<long>(&info)) == 0 &&
           (info.mode & s_ifmt) == s_ifchr;
}

void terminate(uint8_t status) {
    syscall(Call::exit_group, status);
    __builtin_unreachable();
}

}  // namespace setbyte::os
