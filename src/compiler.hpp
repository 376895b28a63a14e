// SPDX-License-Identifier: MIT
// What the logic's two compilers spell differently: the hosts' C++17 compilers and Open
// Watcom's wpp, which builds it for the 8086. Everything else is C++ that both take.
#ifndef SETBYTE_COMPILER_HPP
#define SETBYTE_COMPILER_HPP

// Before a function that never returns. wpp has no attributes; its own word is __aborts.
#ifdef __WATCOMC__
#define SETBYTE_NORETURN __declspec(__aborts)
#else
#define SETBYTE_NORETURN [[noreturn]]
#endif

#endif
