# SPDX-License-Identifier: MIT
# What the top-level build knows of riscv64: the names CMake gives the processor, Debian's
# triple (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for
# the architecture and the qemu-user emulator that runs its programs on another processor.
set(SETBYTE_LINUX_ARCH_PROCESSORS riscv64)
set(SETBYTE_LINUX_ARCH_TRIPLE riscv64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __riscv)
set(SETBYTE_LINUX_ARCH_DEB riscv64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-riscv64)
