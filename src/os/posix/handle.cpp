// SPDX-License-Identifier: MIT
// POSIX backend of the handle calls and the heap.
#include "os/handle.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setbyte::os {
namespace {

// SIGPIPE (standard output a pipe nobody reads) and SIGXFSZ (a byte past the file-size limit)
// would end the process before its write failed. Blocked, they stay pending, the write fails
// with EPIPE or EFBIG, and the process end drops them.
bool signals_blocked = false;

void block_write_signals() {
    if (signals_blocked) return;
    signals_blocked = true;
    sigset_t set;
    (void)sigemptyset(&set);
    (void)sigaddset(&set, SIGPIPE);
    (void)sigaddset(&set, SIGXFSZ);
    (void)sigprocmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

int open_update(const char* name) {
    // O_NOCTTY: a terminal named as the target must not become our controlling terminal.
    return ::open(name, O_RDWR | O_NOCTTY);
}

bool set_position(int handle, uint32_t position) {
    // A pipe or a terminal has no positions; like an MS-DOS device it still takes the byte.
    return ::lseek(handle, static_cast<off_t>(position), SEEK_SET) >= 0 || errno == ESPIPE;
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    block_write_signals();
    const ssize_t written = ::write(handle, bytes, count);
    return written < 0 ? -1 : static_cast<int32_t>(written);
}

bool close(int handle) { return ::close(handle) == 0; }

bool is_character_device(int handle) {
    struct stat info {};
    return ::fstat(handle, &info) == 0 && S_ISCHR(info.st_mode);
}

void terminate(uint8_t status) { ::_exit(status); }

}  // namespace setbyte::os
