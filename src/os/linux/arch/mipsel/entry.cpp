// SPDX-License-Identifier: MIT
// The process entry on Linux mipsel: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, and the stack 8-byte aligned as a function expects. An o32 function may keep
// its four argument registers in the 16 bytes above the stack pointer it is called with, so
// those are made room for below argc. The return address starts at zero, ending the chain of
// frames; there is nothing to return to. The code is at fixed addresses and reaches nothing
// through the global pointer, so that is not set up.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    lw $4, 0($sp)
    addiu $5, $sp, 4
    addiu $sp, $sp, -16
    move $31, $0
    jal linux_start
    .previous
)");
