// POSIX backend of the handle calls and the heap.
#include "os/handle.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setbyte::os {

int open_update(const char* name) {
    // O_NOCTTY: a terminal named as the target must not become our controlling terminal.
    return ::open(name, O_RDWR | O_NOCTTY);
}

bool seek_set(int handle, uint32_t position) {
    // A pipe or a terminal has no positions; like an MS-DOS device it still takes the byte.
    return ::lseek(handle, static_cast<off_t>(position), SEEK_SET) >= 0 || errno == ESPIPE;
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    const ssize_t written = ::write(handle, bytes, count);
    return written < 0 ? -1 : static_cast<int32_t>(written);
}

bool close(int handle) { return ::close(handle) == 0; }

bool is_character_device(int handle) {
    struct stat info {};
    return ::fstat(handle, &info) == 0 && S_ISCHR(info.st_mode);
}

void terminate(uint8_t status) { ::_exit(status); }

// The heap holds one stream buffer at a time. A static block of its own spares malloc's
// set-up system calls.
namespace {
char heap[8];
bool heap_taken = false;
}  // namespace

void* allocate(uint16_t size) {
    if (heap_taken || size > sizeof heap) return nullptr;
    heap_taken = true;
    return heap;
}

void release(void* /*block*/) { heap_taken = false; }

}  // namespace setbyte::os
