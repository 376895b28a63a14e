// SPDX-License-Identifier: MIT
// The process entry on Linux i386: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the top of the stack, the argv entries and their null
// right above it, and the stack 16-byte aligned. linux_start takes its arguments on the stack:
// eight bytes of padding and the two pushed leave it the alignment a function expects at a
// call. There is nothing to return to.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    xorl %ebp, %ebp
    movl (%esp), %eax
    leal 4(%esp), %edx
    subl $8, %esp
    pushl %edx
    pushl %eax
    call linux_start
    .previous
)");
