# SPDX-License-Identifier: MIT
# What the build knows of 32-bit x86 (i386): the names CMake gives the processor, Debian's
# triple (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for
# the architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS i386 i486 i586 i686 x86)
set(SETBYTE_LINUX_ARCH_TRIPLE i686-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __i386__)
set(SETBYTE_LINUX_ARCH_DEB i386)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-i386)
# 32-bit code, and no control-flow protection, whose markers only a loader that reads them
# would use.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-m32 -fcf-protection=none")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "-m32")
set(SETBYTE_LINUX_ARCH_BUDGET 3072)  # 3 KiB
