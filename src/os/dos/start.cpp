// SPDX-License-Identifier: MIT
// Process start under MS-DOS: a .COM entered at 100h with CS = DS = ES = SS = its PSP.
#include <stdint.h>

#include "cli/exit.hpp"
#include "cli/main.hpp"
#include "os/dos/cmdline.hpp"
#include "os/dos/int21.hpp"

extern "C" {
// Fields of the PSP, placed by the linker script.
extern const uint16_t psp_environment;  // 2Ch: segment of the environment block
extern const uint8_t psp_tail_length;   // 80h
extern const char psp_tail[];           // 81h, ended by a carriage return

// Called only from the stub below, which the compiler does not read: kept by `used`.
[[noreturn, gnu::used]] void dos_start();
}

// First the processor: the compiler's code is for a 386, so on anything older the start says
// so and ends, status 1, in instructions an 8086 has. Pushed FLAGS tell them apart: bits 12 to
// 15 read as set on an 8086 or 8088 whatever is popped, and as clear on a 286 in real mode; a
// 386 keeps what is popped into bits 12 to 14. The flags go back as DOS left them.
// Then the compiler's code uses ESP, so the upper half must be clear; .bss is not in the file
// and holds whatever memory held. MS-DOS starts a .COM with as little as 256 bytes past its
// file, SP at the top: with less than 256 bytes of stack past .bss, say so and end at once,
// status 1, before a write could land past the memory DOS gave. Either line goes to handle 1
// with function 40h. dos_start never returns, so a jump enters it.
asm(R"(
    .section .text.start, "ax"
    .globl _start
_start:
    pushfw
    popw %ax
    movw %ax, %cx
    andb $0x0F, %ah
    pushw %ax
    popfw
    pushfw
    popw %ax
    cmpb $0xF0, %ah
    jae 3f
    orb $0xF0, %ah
    pushw %ax
    popfw
    pushfw
    popw %ax
    testb $0xF0, %ah
    jz 3f
    pushw %cx
    popfw
    cld
    movzwl %sp, %esp
    movw %sp, %ax
    subw $_end, %ax
    jb 1f
    cmpw $256, %ax
    jae 2f
1:  movw $.Lno_memory, %dx
    movw $.Lno_memory_end - .Lno_memory, %cx
    jmp 4f
3:  movw $.Ltoo_old, %dx
    movw $.Ltoo_old_end - .Ltoo_old, %cx
4:  movw $1, %bx
    movb $0x40, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
2:  movw $__bss_start, %di
    movw $_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    jmp dos_start
.Ltoo_old:
    .ascii "Needs a 386 or later\r\n"
.Ltoo_old_end:
.Lno_memory:
    .ascii "Not enough memory\r\n"
.Lno_memory_end:
    .previous
)");

namespace {

constexpr uint16_t max_environment = 0x8000;

char words_text[setbyte::dos::max_command_tail + 1];
char* args[1 + setbyte::dos::max_words + 1];  // the path, the words, the null entry
char path[128];

// FS reaches the environment block; the compiler's own code never uses FS.
void select_environment(uint16_t segment) { asm volatile("movw %0, %%fs" : : "rm"(segment)); }

// The byte at FS:offset, addressed through BX: 16-bit addressing needs no prefix.
uint8_t peek(uint16_t offset) {
    uint8_t value = 0;
    asm volatile("movb %%fs:(%w1), %0" : "=q"(value) : "b"(offset));
    return value;
}

// From MS-DOS 3.0 on, the environment's strings and their empty end are followed by a
// count word and the program's full path. Before that, and without an environment, "".
void read_program_path() {
    setbyte::dos::Registers version{.ax = setbyte::dos::get_version};
    setbyte::dos::int21(version);
    const uint16_t env = psp_environment;
    if ((version.ax & 0xFF) < 3 || env == 0) return;
    select_environment(env);
    // The list ends at a zero byte that starts the block or follows another.
    uint16_t i = 0;
    for (uint8_t last = 0; i < max_environment; ++i) {
        const uint8_t c = peek(i);
        if (c == 0 && last == 0) break;
        last = c;
    }
    i += 3;  // that zero byte and the count word
    for (uint8_t n = 0; n < sizeof path - 1 && i < max_environment; ++n, ++i) {
        path[n] = static_cast<char>(peek(i));
        if (path[n] == '\0') return;
    }
}

}  // namespace

extern "C" void dos_start() {
    read_program_path();
    args[0] = path;
    const uint8_t length = psp_tail_length > setbyte::dos::max_command_tail
                               ? setbyte::dos::max_command_tail
                               : psp_tail_length;
    const int16_t words = setbyte::dos::split_command_tail(psp_tail, length, words_text, args + 1);
    setbyte::exit(setbyte::main(static_cast<int16_t>(words + 1), args));
}
