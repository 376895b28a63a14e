// Process start on Linux x86-64 without a C library: argc and argv from the initial stack.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"

extern "C" [[noreturn]] void linux_start(long argc, char** argv);

// The kernel enters _start with argc at the top of the stack, the argv entries and their null
// right above it, and the stack 16-byte aligned, so a plain call leaves linux_start the
// alignment a function expects. There is nothing to return to.
asm(R"(
    .section .text.start, "ax", @progbits
    .globl _start
    .type _start, @function
_start:
    xorl %ebp, %ebp
    movq (%rsp), %rdi
    leaq 8(%rsp), %rsi
    call linux_start
    .previous
)");

extern "C" void linux_start(long argc, char** argv) {
    // Only the first three words are read, so a count past 32767 may stop there.
    const auto count = static_cast<int16_t>(argc > INT16_MAX ? INT16_MAX : argc);
    setbyte::exit(setbyte::main(count, argv));
}
