/* SPDX-License-Identifier: MIT */
/* The x86-64 program's linker script: the shared one (../../link.ld), in a file of at most
   3 KiB. */
setbyte_budget = 3K;
INCLUDE link.ld
