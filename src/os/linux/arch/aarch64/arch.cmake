# SPDX-License-Identifier: MIT
# What the top-level build knows of aarch64: the names CMake gives the processor, Debian's
# triple (its cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for
# the architecture and the qemu-user emulator that runs its programs on another processor.
set(SETBYTE_LINUX_ARCH_PROCESSORS aarch64 arm64 ARM64)
set(SETBYTE_LINUX_ARCH_TRIPLE aarch64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __aarch64__)
set(SETBYTE_LINUX_ARCH_DEB arm64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-aarch64)
