// The operating system under the logic: a handful of handle calls and the heap, a backend each.
#ifndef SETBYTE_OS_HANDLE_HPP
#define SETBYTE_OS_HANDLE_HPP

#include <stdint.h>

namespace setbyte::os {

constexpr int no_handle = -1;
constexpr int standard_output = 1;

// Opens an existing file for reading and writing, untranslated; never creates or truncates.
// Returns the handle, or no_handle.
int open_update(const char* name);

// Moves the file position to `position` bytes from the start. A handle that has no positions
// (a device) accepts any position, as MS-DOS devices do. Returns false when refused.
bool seek_set(int handle, uint32_t position);

// One write request; `count` must not be 0. Returns the bytes written, or -1 on error.
int32_t write(int handle, const void* bytes, uint16_t count);

bool close(int handle);

bool is_character_device(int handle);

[[noreturn]] void terminate(uint8_t status);

// The heap: null when there is no room. release() takes what allocate() gave.
void* allocate(uint16_t size);
void release(void* block);

}  // namespace setbyte::os

#endif
