// SPDX-License-Identifier: MIT
// The process entry on Linux x86-64: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the top of the stack, the argv entries and their null
// right above it, and the stack 16-byte aligned, so a plain call leaves linux_start the
// alignment a function expects. There is nothing to return to.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    xorl %ebp, %ebp
    movq (%rsp), %rdi
    leaq 8(%rsp), %rsi
    call linux_start
    .previous
)");
