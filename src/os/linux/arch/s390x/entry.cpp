// SPDX-License-Identifier: MIT
// The process entry on Linux s390x: argc and argv from the initial stack to linux_start.

// The kernel enters _start with argc at the stack pointer, r15, and the argv entries and their
// null right above it. A function may save registers into the 160 bytes above the stack
// pointer it is called with, so a frame that size is made below argc, its back chain (the
// first word) zero as the outermost one's is. There is nothing to return to.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    lg %r2, 0(%r15)
    la %r3, 8(%r15)
    aghi %r15, -160
    xc 0(8, %r15), 0(%r15)
    brasl %r14, linux_start
    .previous
)");
