// SPDX-License-Identifier: MIT
// The one gate into MS-DOS: interrupt 21h with AX, BX, CX and DX, and the carry flag.
#ifndef SETBYTE_OS_DOS_INT21_HPP
#define SETBYTE_OS_DOS_INT21_HPP

#include <stdint.h>

#include "compiler.hpp"

namespace setbyte {
namespace dos {

// The functions the program calls, as the value of AX: the function in AH, and in AL its
// subfunction, its mode or (for terminate) the return code.
enum Function {
    open_read_write = 0x3D02,    // 3Dh, mode 02h: read and write, compatibility sharing
    close_handle = 0x3E00,       // 3Eh
    write_handle = 0x4000,       // 40h: CX bytes from DS:DX
    seek_from_start = 0x4200,    // 42h, method 0: to CX:DX; DX:AX is where the pointer went
    device_information = 0x4400  // 44h/00h: the handle's information word in DX
};

// In the information word of 44h/00h: the handle is a character device, not a file.
const uint16_t info_is_device = 0x80;

// A .COM keeps everything in one segment, with DS = CS: a pointer's low 16 bits are its
// offset. (Not named near, which Open Watcom takes for its keyword.)
inline uint16_t offset(const void* p) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace dos
}  // namespace setbyte

// The gates: interrupt 21h with AX (the function) and the registers it reads, each turning
// the carry flag and what MS-DOS left in AX and DX into its result. (At file scope, where Open
// Watcom finds the code its #pragma aux gives a function.)

// A call whose answer is AX: that, from 0 to FFFFh, or -1 when MS-DOS set the carry flag;
// with the handle in BX, the count in CX and the bytes at DX (write), or the name at DX (open).
int32_t dos_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);
int32_t dos_name_call(uint16_t ax, const char* dx);
// A call on the handle in BX: false when MS-DOS set the carry flag.
bool dos_handle_call(uint16_t ax, uint16_t bx);
// Function 44h/00h: DX, the handle's information word, or 0 when MS-DOS set the carry flag.
uint16_t dos_device_information(uint16_t ax, uint16_t bx);
// Function 42h to CX:DX: where the pointer went against where it was sent, DX:AX. -1 when MS-DOS
// set the carry flag, 0 when the pointer is there, 1 when it went elsewhere.
int16_t dos_seek(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);
// Function 4Ch: ends the program with that return code.
SETBYTE_NORETURN void dos_terminate(uint8_t status);
#ifdef __WATCOMC__
// The lines are Open Watcom's, not C++, and keep their own layout.
// clang-format off
// SBB turns the carry into 0 or -1 (FFFFh); OR, INC, AND and NEG make the result from it.
#pragma aux dos_call = "int 21h" "sbb dx, dx" "or ax, dx" \
    parm [ax] [bx] [cx] [dx] value [dx ax] modify exact [ax dx];
#pragma aux dos_name_call = "int 21h" "sbb dx, dx" "or ax, dx" \
    parm [ax] [dx] value [dx ax] modify exact [ax dx];
#pragma aux dos_handle_call = "int 21h" "sbb ax, ax" "inc ax" \
    parm [ax] [bx] value [al] modify exact [ax];
#pragma aux dos_device_information = "int 21h" "sbb ax, ax" "not ax" "and ax, dx" \
    parm [ax] [bx] value [ax] modify exact [ax dx];
// SI and DI keep where the pointer was sent; XOR leaves 0 in AX and DX where it went there.
// NEG sets the carry on any other, and SBB, NEG give 1 then; OR gives -1 for a refusal.
#pragma aux dos_seek = "mov si, dx" "mov di, cx" "int 21h" "sbb bx, bx" \
    "xor ax, si" "xor dx, di" "or ax, dx" "neg ax" "sbb ax, ax" "neg ax" "or ax, bx" \
    parm [ax] [bx] [cx] [dx] value [ax] modify exact [ax bx dx si di];
#pragma aux dos_terminate = "mov ah, 4Ch" "int 21h" parm [al] aborts;
// clang-format on
#endif

#endif
