// SPDX-License-Identifier: MIT
// The process entry on Linux armel: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, and the stack 8-byte aligned as a function expects; the entry address's low
// bit set, it starts in Thumb state, as the compiler makes the rest. Thumb-1 moves a constant
// only into a low register, so the frame pointer and the link register are cleared from r0;
// they end the chain of frames, there being nothing to return to.
asm(R"(
    .section .text.start, "ax", %progbits
    .syntax unified
    .thumb
    .globl _start
    .type _start, %function
    .thumb_func
_start:
    movs r0, #0
    mov r11, r0
    mov lr, r0
    ldr r0, [sp]
    add r1, sp, #4
    bl linux_start
    .previous
)");
