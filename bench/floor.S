/* SPDX-License-Identifier: MIT */
/* The floor under every row: a static program that only ends itself, with status 0. */
    .globl _start
_start:
    movl $231, %eax     /* exit_group */
    xorl %edi, %edi
    syscall
    .section .note.GNU-stack, "", @progbits
