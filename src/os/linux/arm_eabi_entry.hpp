// SPDX-License-Identifier: MIT
// The process entry on 32-bit ARM Linux with the EABI, armhf's and armel's alike: argc and argv
// from the initial stack to linux_start. Only the folder's entry.cpp includes it.
#ifndef SETBYTE_OS_LINUX_ARM_EABI_ENTRY_HPP
#define SETBYTE_OS_LINUX_ARM_EABI_ENTRY_HPP

// The kernel enters _start with argc at the stack pointer, the argv entries and their null
// right above it, and the stack 8-byte aligned as a function expects; the entry address's low
// bit set, it starts in Thumb state, as the compiler makes the rest. Every instruction here is
// Thumb-1, which armel's ARMv5TE runs and Thumb-2 holds: Thumb-1 moves a constant only into a
// low register, so the frame pointer and the link register are cleared from r0; they end the
// chain of frames, there being nothing to return to.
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

#endif
