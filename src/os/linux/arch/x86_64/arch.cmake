# SPDX-License-Identifier: MIT
# What the build knows of x86-64: the names CMake gives the processor, Debian's triple (its
# cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS x86_64 AMD64 amd64)
set(SETBYTE_LINUX_ARCH_TRIPLE x86_64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __x86_64__)
set(SETBYTE_LINUX_ARCH_DEB amd64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-x86_64)
# 64-bit code, and no control-flow protection, whose markers only a loader that reads them
# would use.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-m64 -fcf-protection=none")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "-m64")
set(SETBYTE_LINUX_ARCH_BUDGET 3072)  # 3 KiB
