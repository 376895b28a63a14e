/* SPDX-License-Identifier: MIT */
/* A static Linux program: headers, code and constants in one read-only executable segment,
   data in one writable one, nothing else. Its size budget is checked on the file the link
   makes (cmake/size_budget.cmake), which addresses here would miss the padding and the section
   table of. */
ENTRY(_start)

PHDRS
{
    text PT_LOAD FILEHDR PHDRS FLAGS(5);   /* read, execute */
    data PT_LOAD FLAGS(6);                 /* read, write */
    stack PT_GNU_STACK FLAGS(6);           /* a stack that is not executable */
}

SECTIONS
{
    image_start = 0x400000;
    . = image_start + SIZEOF_HEADERS;
    .text : { KEEP(*(.text.start)) *(.text .text.*) } :text
    .rodata : { *(.rodata .rodata.*) } :text
    /* Nothing runs constructors here: there must be none. */
    .init_array : { *(.init_array*) *(.ctors*) } :text
    /* The next page, at the same offset within it as the file position, so no padding. */
    . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
    .data : { *(.data .data.*) } :data
    .bss : { *(.bss .bss.*) *(COMMON) } :data
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.init_array) == 0, "a global constructor would never run")
