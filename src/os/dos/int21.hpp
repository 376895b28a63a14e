// SPDX-License-Identifier: MIT
// The one gate into MS-DOS: interrupt 21h with AX, BX, CX and DX, and the carry flag.
#ifndef SETBYTE_OS_DOS_INT21_HPP
#define SETBYTE_OS_DOS_INT21_HPP

#include <stdint.h>

namespace setbyte::dos {

// The functions the program calls, as the value of AX: the function in AH, and in AL its
// subfunction, its mode or (for terminate) the return code.
enum Function : uint16_t {
    get_version = 0x3000,         // 30h: AL the major version, AH the minor
    open_read_write = 0x3D02,     // 3Dh, mode 02h: read and write, compatibility sharing
    close_handle = 0x3E00,        // 3Eh
    write_handle = 0x4000,        // 40h: CX bytes from DS:DX
    seek_from_start = 0x4200,     // 42h, method 0: to CX:DX; DX:AX is where the pointer went
    device_information = 0x4400,  // 44h/00h: the handle's information word in DX
    terminate_process = 0x4C00,   // 4Ch: AL the return code
};

// In the information word of 44h/00h: the handle is a character device, not a file.
constexpr uint16_t info_is_device = 0x80;

// Filled by name, as each function documents its registers (designated initializers, which
// g++ and clang take in C++17 too); a register the function does not read stays 0.
struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
};

// The registers come back as MS-DOS left them. False when it set the carry flag.
inline bool int21(Registers& r) {
    bool carry = false;
    asm volatile("int $0x21"
                 : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(carry)
                 :
                 : "memory");
    return !carry;
}

// A .COM keeps everything in one segment, with DS = CS: a pointer's low 16 bits are its offset.
inline uint16_t near(const void* p) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace setbyte::dos

#endif
