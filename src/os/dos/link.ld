/* SPDX-License-Identifier: MIT */
/* An MS-DOS .COM: one segment, loaded at offset 100h behind the PSP, stored as a flat image. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

/* The stack the program is built to have in a full segment. Less memory is survivable: the
   start ends the run when under 256 bytes remain past .bss, and the heap leaves the stack a
   reserve of 512 (start.cpp, handle.cpp), both well under this. */
STACK_SIZE = 1024;

SECTIONS
{
    . = 0x100;
    .text : { KEEP(*(.text.start)) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        _end = .;
    }
    /* Nothing runs constructors here: there must be none. */
    .init_array : { *(.init_array*) *(.ctors*) }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }

    psp_environment = 0x2C;
    psp_tail_length = 0x80;
    psp_tail = 0x81;
}

ASSERT(SIZEOF(.init_array) == 0, "a global constructor would never run")
ASSERT(_end + STACK_SIZE <= 0x10000, "the program outgrows its 64 KiB segment")
