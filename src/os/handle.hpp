// SPDX-License-Identifier: MIT
// The operating system under the logic: a handful of handle calls and the heap, a backend each.
#ifndef SETBYTE_OS_HANDLE_HPP
#define SETBYTE_OS_HANDLE_HPP

#include <stdint.h>

#include "compiler.hpp"

// Rules every backend keeps:
// - A call reports its failure by its result and never ends the process. In particular a
//   write that fails (a pipe nobody reads, a file-size limit, a full disk) returns -1 and
//   raises no signal that could kill the process first: the caller decides the status.
// - Nothing is done that the caller did not ask for: no call is made at start, and what a
//   call needs first (blocking a signal, say) is done once, at the first call that needs it.
namespace setbyte {
namespace os {

const int no_handle = -1;
const int standard_output = 1;

// Opens an existing file for reading and writing, untranslated; never creates or truncates.
// Read access is asked for too, so a pipe opened by name has this process as its reader while
// it is open: only standard output can be a pipe that nobody reads. A terminal opened this
// way never becomes the controlling terminal. Returns the handle, or no_handle.
int open_update(const char* name);

// Moves the file position to `position` bytes from the start. A handle that has no positions
// (a device, a pipe) accepts any position and stays where it is, as MS-DOS devices do.
// Returns false when the position was refused or the file position is anywhere but there, and
// for a position no file of the system can hold, which a system may take and then write
// nowhere.
bool set_position(int handle, uint32_t position);

// One write request; `count` must not be 0. Returns the bytes written, or -1 on error.
int32_t write(int handle, const void* bytes, uint16_t count);

// The handle is not used again, whatever the result. False when the system reports a failure.
bool close(int handle);

// Whether the handle is a character device (a terminal or console, the null device, a
// serial port or printer). False when the handle can't be asked.
bool is_character_device(int handle);

SETBYTE_NORETURN void terminate(uint8_t status);

// The heap: null when there is no room. release() takes what allocate() gave.
void* allocate(uint16_t size);
void release(void* block);

}  // namespace os
}  // namespace setbyte

#endif
