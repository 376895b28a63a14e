// Linux x86-64 backend of the handle calls and the heap: raw system calls, no C library.
#include "os/handle.hpp"

#include "os/linux/syscall.hpp"

namespace setbyte::os {
namespace {

using kernel::Call;
using kernel::syscall;

// Values of the x86-64 Linux interface.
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

// The kernel's struct stat on x86-64; only the type bits of st_mode are read.
struct Stat {
    uint64_t dev;
    uint64_t ino;
    uint64_t nlink;
    uint32_t mode;
    uint32_t uid;
    uint32_t gid;
    uint32_t padding;
    uint64_t rdev;
    int64_t size;
    int64_t block_size;
    int64_t blocks;
    uint64_t times[6];
    int64_t reserved[3];
};
static_assert(sizeof(Stat) == 144, "the kernel writes 144 bytes");

// A write to a pipe that has no reader raises SIGPIPE, and one at or past the file-size limit
// SIGXFSZ; either would end the process before it could report the failure. Blocked, the
// signal only stays pending, the write fails with EPIPE or EFBIG, and exit_group drops it.
// Only handle 1 can be a pipe without a reader: the target is opened for reading as well, so
// a pipe target (a FIFO, or a pipe reopened through /proc/self/fd) always has this process as
// its reader while it is open, and a socket cannot be opened by name at all. One call, made
// before the first write, so a run that writes nothing makes none.
bool signals_blocked = false;

void block_write_signals() {
    if (signals_blocked) return;
    signals_blocked = true;
    const unsigned long set = sigpipe_bit | sigxfsz_bit;
    syscall(Call::rt_sigprocmask, sig_block, reinterpret_cast<long>(&set), 0, sizeof set);
}

}  // namespace

int open_update(const char* name) {
    // O_NOCTTY: a terminal named as the target must not become our controlling terminal.
    const long handle =
        syscall(Call::openat, at_fdcwd, reinterpret_cast<long>(name), o_rdwr | o_noctty);
    return handle < 0 ? no_handle : static_cast<int>(handle);
}

bool seek_set(int handle, uint32_t position) {
    // A pipe or a terminal has no positions; like an MS-DOS device it still takes the byte.
    const long result = syscall(Call::lseek, handle, static_cast<long>(position), 0);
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
