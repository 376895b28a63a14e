// SPDX-License-Identifier: MIT
// Where the program's memory ends and its stack stands, as the heap reads them.
#ifndef SETBYTE_OS_DOS_MEMORY_HPP
#define SETBYTE_OS_DOS_MEMORY_HPP

#include <stdint.h>

// The first byte past .bss, as the linker names it (_end); the stack is above it.
extern "C" char dos_end_of_bss[];
// SP as it stands.
uint16_t dos_stack_pointer();
#ifdef __WATCOMC__
// The lines are Open Watcom's, not C++, and keep their own layout.
// clang-format off
#pragma aux dos_end_of_bss "_end"
#pragma aux dos_stack_pointer = "mov ax, sp" value [ax] modify exact [ax];
// clang-format on
#endif

#endif
