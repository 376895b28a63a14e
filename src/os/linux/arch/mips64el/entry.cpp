// SPDX-License-Identifier: MIT
// The process entry on Linux mips64el: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, 8 bytes each, and the stack 16-byte aligned as an n64 function expects. The
// return address starts at zero, ending the chain of frames; there is nothing to return to. The
// code is at fixed addresses and reaches nothing through the global pointer, so that is not set
// up.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    ld $4, 0($sp)
    daddiu $5, $sp, 8
    move $31, $0
    jal linux_start
    .previous
)");
