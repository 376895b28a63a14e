/* SPDX-License-Identifier: MIT */
/* The riscv64 program's linker script: the shared one (../../link.ld), in a file of at most
   4 KiB. */
setbyte_budget = 4K;
INCLUDE link.ld
