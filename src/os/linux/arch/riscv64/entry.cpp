// SPDX-License-Identifier: MIT
// The process entry on Linux riscv64: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, and the stack 16-byte aligned as a function expects. The frame pointer starts
// at zero, ending the chain of frames; there is nothing to return to. The global pointer is
// left alone: the linker script defines no __global_pointer$, so no code is linked to use it.
asm(R"(
    .section .text.start, "ax", %progbits
    .globl _start
    .type _start, %function
_start:
    li s0, 0
    ld a0, 0(sp)
    addi a1, sp, 8
    call linux_start
    .previous
)");
