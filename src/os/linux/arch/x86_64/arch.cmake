# SPDX-License-Identifier: MIT
# What the top-level build knows of x86-64: the names CMake gives the processor, Debian's
# triple (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for
# the architecture and the qemu-user emulator that runs its programs on another processor.
set(SETBYTE_LINUX_ARCH_PROCESSORS x86_64 AMD64 amd64)
set(SETBYTE_LINUX_ARCH_TRIPLE x86_64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __x86_64__)
set(SETBYTE_LINUX_ARCH_DEB amd64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-x86_64)
