# SPDX-License-Identifier: MIT
# What the top-level build knows of ppc64el: the names CMake gives the processor, Debian's
# triple (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for
# the architecture and the qemu-user emulator that runs its programs on another processor.
set(SETBYTE_LINUX_ARCH_PROCESSORS ppc64le)
set(SETBYTE_LINUX_ARCH_TRIPLE powerpc64le-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __powerpc64__)
set(SETBYTE_LINUX_ARCH_DEB ppc64el)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-ppc64le)
