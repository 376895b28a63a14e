# SPDX-License-Identifier: MIT
# What the top-level build knows of s390x: the names CMake gives the processor, Debian's triple
# (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor.
set(SETBYTE_LINUX_ARCH_PROCESSORS s390x)
set(SETBYTE_LINUX_ARCH_TRIPLE s390x-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __s390x__)
set(SETBYTE_LINUX_ARCH_DEB s390x)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-s390x)
