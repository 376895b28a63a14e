// SPDX-License-Identifier: MIT
// The one gate into Windows: the few KERNEL32 functions the program calls, declared here.
#ifndef SETBYTE_OS_WIN32_KERNEL32_HPP
#define SETBYTE_OS_WIN32_KERNEL32_HPP

#include <stdint.h>

// 64-bit Windows has one calling convention, so no __stdcall; DWORD is 32 bits, BOOL an int,
// a wide character 16 bits.
extern "C" {
__declspec(dllimport) void* CreateFileW(const char16_t* name, uint32_t access, uint32_t share,
                                        void* security, uint32_t disposition, uint32_t flags,
                                        void* template_file);
__declspec(dllimport) uint32_t
    SetFilePointer(void* file, int32_t low, int32_t* high, uint32_t method);
__declspec(dllimport) int WriteFile(void* file, const void* bytes, uint32_t count,
                                    uint32_t* written, void* overlapped);
__declspec(dllimport) int CloseHandle(void* handle);
__declspec(dllimport) uint32_t GetFileType(void* file);
__declspec(dllimport) uint32_t
    GetFullPathNameW(const char16_t* name, uint32_t room, char16_t* full, char16_t** file_part);
__declspec(dllimport) void* GetStdHandle(uint32_t which);
__declspec(dllimport) uint32_t GetLastError();
__declspec(dllimport) const char16_t* GetCommandLineW();
[[noreturn]] __declspec(dllimport) void ExitProcess(uint32_t status);
}

namespace setbyte::win32 {

constexpr uint32_t generic_read = 0x80000000U;
constexpr uint32_t generic_write = 0x40000000U;
constexpr uint32_t file_share_read = 1;
constexpr uint32_t file_share_write = 2;
constexpr uint32_t open_existing = 3;
constexpr uint32_t file_attribute_normal = 0x80;
constexpr uint32_t file_begin = 0;
constexpr uint32_t invalid_set_file_pointer = 0xFFFFFFFFU;
constexpr uint32_t no_error = 0;
constexpr uint32_t error_file_not_found = 2;
constexpr uint32_t error_invalid_parameter = 87;
constexpr uint32_t file_type_char = 2;
constexpr uint32_t file_type_pipe = 3;
constexpr uint32_t std_output_handle = static_cast<uint32_t>(-11);

}  // namespace setbyte::win32

#endif
