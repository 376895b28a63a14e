# SPDX-License-Identifier: MIT
# What the build knows of ppc64el: the names CMake gives the processor, Debian's triple (its
# cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS ppc64le)
set(SETBYTE_LINUX_ARCH_TRIPLE powerpc64le-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __powerpc64__)
set(SETBYTE_LINUX_ARCH_DEB ppc64el)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-ppc64le)
# No traceback table after each function, which only a debugger would read.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mtraceback=no")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
set(SETBYTE_LINUX_ARCH_BUDGET 4096)  # 4 KiB
