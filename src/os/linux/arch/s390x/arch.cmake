# SPDX-License-Identifier: MIT
# What the build knows of s390x: the names CMake gives the processor, Debian's triple (its
# cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS s390x)
set(SETBYTE_LINUX_ARCH_TRIPLE s390x-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __s390x__)
set(SETBYTE_LINUX_ARCH_DEB s390x)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-s390x)
# Nothing beyond the shared flags.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
set(SETBYTE_LINUX_ARCH_BUDGET 4096)  # 4 KiB
