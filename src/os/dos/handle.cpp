// SPDX-License-Identifier: MIT
// MS-DOS backend of the handle calls and the heap, all through interrupt 21h.
#include "os/handle.hpp"

#include "os/dos/int21.hpp"
#include "os/dos/memory.hpp"

namespace setbyte {
namespace os {

using dos::offset;

int open_update(const char* name) {
    // Never creates or truncates.
    // A handle is never FFFFh: -1 is a refusal, as no_handle is.
    return static_cast<int>(dos_name_call(dos::open_read_write, name));
}

namespace {
// A byte at 4294967295 would make the file 4 GiB, one more than its 32-bit size can say, so no
// DOS file holds one there. A kernel may still take the write, record the size without the
// byte and report it written (FreeDOS on FAT32, where the end of the write wraps to 0): on a
// disk file that position is refused, wherever the pointer went.
const uint32_t held_by_no_file = 0xFFFFFFFFUL;
}  // namespace

bool set_position(int handle, uint32_t position) {
    const uint16_t high = static_cast<uint16_t>(position >> 16);
    const uint16_t low = static_cast<uint16_t>(position);
    const int16_t went = dos_seek(dos::seek_from_start, static_cast<uint16_t>(handle), high, low);
    if (went < 0) return false;
    // Some file systems move the pointer elsewhere (DOSBox, to the end of the file, past what
    // the host can seek) with the carry clear: on a disk file that is a refusal. A device has
    // no positions and reports what it likes; it takes any.
    return (went == 0 && position != held_by_no_file) || is_character_device(handle);
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    // A full disk is no error to MS-DOS: it writes fewer bytes than asked. A count of 0
    // would truncate the file at the current position, hence the caller's promise.
    return dos_call(dos::write_handle, static_cast<uint16_t>(handle), count, offset(bytes));
}

bool close(int handle) { return dos_handle_call(dos::close_handle, static_cast<uint16_t>(handle)); }

bool is_character_device(int handle) {
    return (dos_device_information(dos::device_information, static_cast<uint16_t>(handle)) &
            dos::info_is_device) != 0;
}

void terminate(uint8_t status) { dos_terminate(status); }

// The heap runs from the end of .bss up towards the stack, which keeps this much to itself:
// more than the 256 the start insists on.
namespace {
const uint16_t stack_reserve = 512;
char* heap_top = dos_end_of_bss;
}  // namespace

void* allocate(uint16_t size) {
    const uint16_t sp = dos_stack_pointer();
    // 16-bit arithmetic that can't wrap: .bss ends a few KiB into the segment, and the heap
    // never grows into the reserve.
    const uint16_t limit = static_cast<uint16_t>(offset(heap_top) + stack_reserve);
    void* block = nullptr;
    if (sp >= limit && static_cast<uint16_t>(sp - limit) >= size) {
        block = heap_top;
        heap_top += size;
    }
    return block;
}

// Blocks go back in the reverse order of their allocation.
void release(void* block) { heap_top = static_cast<char*>(block); }

}  // namespace os
}  // namespace setbyte
