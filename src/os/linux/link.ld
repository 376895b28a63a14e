/* SPDX-License-Identifier: MIT */
/* A static Linux program: headers, code and constants in one read-only executable segment,
   data in one writable one, nothing else; held to the size budget, setbyte_budget, that the
   build defines from the processor's arch.cmake. */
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
    text_end = .;
    /* The next page, at the same offset within it as the file position, so no padding. */
    . = ALIGN(CONSTANT(MAXPAGESIZE)) + (. & (CONSTANT(MAXPAGESIZE) - 1));
    /* How far the data's addresses stand above their positions in the file. */
    data_shift = . - text_end;
    .data : { *(.data .data.*) } :data
    data_end = .;
    .bss : { *(.bss .bss.*) *(COMMON) } :data
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.init_array) == 0, "a global constructor would never run")

/* The file: the image up to the end of the data, then the section table strip leaves after it,
   at most six 64-byte headers (none, .text, .rodata, .data, .bss, .shstrtab) and, in one more
   such slot, their names. */
section_table = 7 * 64;
ASSERT(data_end - data_shift - image_start + section_table <= setbyte_budget,
       "the program has outgrown its size budget")
