// SPDX-License-Identifier: MIT
// MS-DOS backend of the handle calls and the heap, all through interrupt 21h.
#include "os/handle.hpp"

#include "os/dos/int21.hpp"

extern "C" char _end[];  // the first byte past .bss, from the linker script

namespace setbyte::os {

using dos::int21;
using dos::near;
using dos::Registers;

int open_update(const char* name) {
    // Never creates or truncates.
    Registers r{.ax = dos::open_read_write, .dx = near(name)};
    return int21(r) ? r.ax : no_handle;
}

namespace {
// A byte at 4294967295 would make the file 4 GiB, one more than its 32-bit size can say, so no
// DOS file holds one there. A kernel may still take the write, record the size without the
// byte and report it written (FreeDOS on FAT32, where the end of the write wraps to 0): on a
// disk file that position is refused, wherever the pointer went.
constexpr uint32_t held_by_no_file = 0xFFFFFFFF;
}  // namespace

bool set_position(int handle, uint32_t position) {
    const auto high = static_cast<uint16_t>(position >> 16);
    const auto low = static_cast<uint16_t>(position);
    Registers r{
        .ax = dos::seek_from_start, .bx = static_cast<uint16_t>(handle), .cx = high, .dx = low};
    if (!int21(r)) return false;
    // DX:AX is where the pointer really went. Some file systems move it elsewhere (DOSBox, to
    // the end of the file, past what the host can seek) with the carry clear: on a disk file
    // that is a refusal. A device has no positions and reports what it likes; it takes any.
    return (r.dx == high && r.ax == low && position != held_by_no_file) ||
           is_character_device(handle);
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    // A full disk is no error to MS-DOS: it writes fewer bytes than asked. A count of 0
    // would truncate the file at the current position, hence the caller's promise.
    Registers r{.ax = dos::write_handle,
                .bx = static_cast<uint16_t>(handle),
                .cx = count,
                .dx = near(bytes)};
    return int21(r) ? r.ax : -1;
}

bool close(int handle) {
    Registers r{.ax = dos::close_handle, .bx = static_cast<uint16_t>(handle)};
    return int21(r);
}

bool is_character_device(int handle) {
    Registers r{.ax = dos::device_information, .bx = static_cast<uint16_t>(handle)};
    return int21(r) && (r.dx & dos::info_is_device) != 0;
}

void terminate(uint8_t status) {
    Registers r{.ax = static_cast<uint16_t>(dos::terminate_process | status)};
    int21(r);
    __builtin_unreachable();
}

// The heap runs from the end of .bss up towards the stack, which keeps this much to itself:
// more than the 256 the start insists on, less than the linker script's STACK_SIZE.
namespace {
constexpr uint16_t stack_reserve = 512;
char* heap_top = _end;
}  // namespace

void* allocate(uint16_t size) {
    uint16_t sp = 0;
    asm volatile("movw %%sp, %0" : "=rm"(sp));
    // 16-bit arithmetic that can't wrap: the linker script keeps _end a whole stack below
    // 64 KiB, and the heap never grows into the reserve.
    const auto limit = static_cast<uint16_t>(near(heap_top) + stack_reserve);
    if (sp < limit || static_cast<uint16_t>(sp - limit) < size) return nullptr;
    void* block = heap_top;
    heap_top += size;
    return block;
}

// Blocks go back in the reverse order of their allocation.
void release(void* block) { heap_top = static_cast<char*>(block); }

}  // namespace setbyte::os
