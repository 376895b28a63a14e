// SPDX-License-Identifier: MIT
// The process entry on Linux aarch64: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, and the stack 16-byte aligned as a function expects. The frame pointer and
// link register start at zero, ending the chain of frames; there is nothing to return to.
asm(R"(
    .section .text.start, "ax", %progbits
    .globl _start
    .type _start, %function
_start:
    mov x29, #0
    mov x30, #0
    ldr x0, [sp]
    add x1, sp, #8
    bl linux_start
    .previous
)");
