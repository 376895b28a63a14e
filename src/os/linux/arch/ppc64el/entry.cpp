// SPDX-License-Identifier: MIT
// The process entry on Linux ppc64el: the TOC pointer, then argc and argv from the initial
// stack to linux_start.

// Code under the ELFv2 ABI reaches its constants and data through the TOC pointer, r2, which
// nothing has set yet: the kernel enters _start with its own address in r12 (the ABI's global
// entry), from which the linker's .TOC. stands at a fixed distance. argc is at the stack
// pointer, r1, the argv entries and their null right above it. A function expects r1 16-byte
// aligned and pointing at a frame whose first word, the back chain, is zero at the outermost
// one; its callee may store into the 32 bytes of that frame's header. There is nothing to
// return to.
asm(R"(
    .section .text.start, "ax", %progbits
    .globl _start
    .type _start, %function
_start:
    addis 2, 12, .TOC. - _start@ha
    addi 2, 2, .TOC. - _start@l
    ld 3, 0(1)
    addi 4, 1, 8
    clrrdi 1, 1, 4
    li 0, 0
    stdu 0, -32(1)
    bl linux_start
    .previous
)");
