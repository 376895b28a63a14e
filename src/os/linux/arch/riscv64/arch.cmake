# SPDX-License-Identifier: MIT
# What the build knows of riscv64: the names CMake gives the processor, Debian's triple (its
# cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS riscv64)
set(SETBYTE_LINUX_ARCH_TRIPLE riscv64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __riscv)
set(SETBYTE_LINUX_ARCH_DEB riscv64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-riscv64)
# No small-data sections, which would each come out as a section of its own beside .data and
# .bss, and no attributes section from the compiler or the assembler, whose program header only
# a loader that reads it would use: 2,888 bytes become 2,336.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-msmall-data-limit=0 -mno-riscv-attribute -Wa,-mno-arch-attr")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
set(SETBYTE_LINUX_ARCH_BUDGET 3072)  # 3 KiB
