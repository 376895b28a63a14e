// SPDX-License-Identifier: MIT
// Windows backend of the handle calls and the heap, all through KERNEL32.
#include "os/handle.hpp"

#include "os/win32/cmdline.hpp"
#include "os/win32/kernel32.hpp"
#include "os/win32/long_path.hpp"
#include "os/win32/utf16.hpp"

namespace setbyte::os {
namespace {

// A Windows handle carried as an int. 64-bit Windows documents that a handle's value lies in
// its low 32 bits, so it may be truncated and sign-extended back: INVALID_HANDLE_VALUE is -1,
// no_handle. A handle from CreateFileW is a multiple of 4 (a console handle of old Windows
// has its low two bits set), so 1 is free to stand for the standard output handle.
void* native(int handle) {
    if (handle == standard_output) return GetStdHandle(win32::std_output_handle);
    // A handle is a number the system hands out, never the address of anything.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<void*>(static_cast<intptr_t>(handle));
}

// The name as given, back in 16-bit units; it came from a command line no longer than this.
char16_t wide_name[win32::max_command_line + 1];
// A long name's full path, on its way to its extended form in wide_name.
char16_t full_name[win32::max_extended_path];

// The name's full path in its extended form, which Windows takes at any length whether or not
// long paths are enabled, put in place of the name; the full path comes first, since the
// extended form is passed on as it stands, with no folder, `..` or `/` resolved. A long name
// ending in a device such as NUL comes back from GetFullPathNameW as `\\.\NUL`, left as it is.
// False when the full path is shorter than `least` units or no form of it fits.
bool extend(uint32_t least) {
    const uint32_t room = sizeof full_name / sizeof full_name[0];
    const uint32_t length = GetFullPathNameW(wide_name, room, full_name, nullptr);
    if (length == 0 || length >= room || length < least) return false;
    return win32::to_extended_path(full_name, wide_name, sizeof wide_name / sizeof wide_name[0]);
}

// The name's length in 16-bit units, its zero not counted.
uint32_t name_units() {
    uint32_t units = 0;
    while (wide_name[units] != 0) ++units;
    return units;
}

// Shared for reading and writing, as MS-DOS's compatibility mode lets others in.
void* open_existing(uint32_t access) {
    return CreateFileW(wide_name, access, win32::file_share_read | win32::file_share_write, nullptr,
                       win32::open_existing, win32::file_attribute_normal, nullptr);
}

// The errors CON gives when asked for reading and writing at once.
bool refused_for_both(uint32_t error) {
    return error == win32::error_file_not_found || error == win32::error_invalid_parameter;
}

}  // namespace

int open_update(const char* name) {
    if (!win32::to_utf16(name, wide_name, sizeof wide_name / sizeof wide_name[0])) return no_handle;
    // A name too long for the plain form is extended before it is opened. A shorter one is
    // opened as given, so the common case makes no extra call; one long only with its folder is
    // extended only once that open has failed as a path too long fails.
    const bool extended_first = name_units() >= win32::max_path;
    if (extended_first && !extend(0)) return no_handle;
    void* file = open_existing(win32::generic_read | win32::generic_write);
    if (file != native(no_handle)) return static_cast<int>(reinterpret_cast<intptr_t>(file));
    const uint32_t error = GetLastError();
    // CON is the console's input for reading or its output for writing, and cannot be both:
    // Windows says not found, Wine an invalid parameter. A character device opened for writing
    // alone takes the byte as well; anything else found that way (a file that has just
    // appeared) is closed again unwritten.
    if (refused_for_both(error)) {
        file = open_existing(win32::generic_write);
        if (file != native(no_handle) && GetFileType(file) != win32::file_type_char) {
            CloseHandle(file);
            file = native(no_handle);
        }
    } else if (!extended_first && win32::may_be_too_long(error) && extend(win32::max_path)) {
        file = open_existing(win32::generic_read | win32::generic_write);
    }
    return static_cast<int>(reinterpret_cast<intptr_t>(file));
}

bool set_position(int handle, uint32_t position) {
    void* file = native(handle);
    // A device or a pipe has no positions and must not be asked to move; it takes the byte
    // wherever it stands, as an MS-DOS device does.
    const uint32_t type = GetFileType(file);
    if (type == win32::file_type_char || type == win32::file_type_pipe) return true;
    // The high part must be given as 0, not left out: without it the low 32 bits are read as
    // signed and every position from 2 GiB up is refused.
    int32_t high = 0;
    const uint32_t low =
        SetFilePointer(file, static_cast<int32_t>(position), &high, win32::file_begin);
    if (low == win32::invalid_set_file_pointer && GetLastError() != win32::no_error) return false;
    return high == 0 && low == position;
}

int32_t write(int handle, const void* bytes, uint16_t count) {
    uint32_t written = 0;
    if (WriteFile(native(handle), bytes, count, &written, nullptr) == 0) return -1;
    return static_cast<int32_t>(written);
}

bool close(int handle) { return CloseHandle(native(handle)) != 0; }

bool is_character_device(int handle) {
    return GetFileType(native(handle)) == win32::file_type_char;
}

void terminate(uint8_t status) { ExitProcess(status); }

}  // namespace setbyte::os
