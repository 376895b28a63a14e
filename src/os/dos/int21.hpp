// The one gate into MS-DOS: interrupt 21h with AX, BX, CX and DX, and the carry flag.
#ifndef SETBYTE_OS_DOS_INT21_HPP
#define SETBYTE_OS_DOS_INT21_HPP

#include <stdint.h>

namespace setbyte::dos {

struct Registers {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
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
