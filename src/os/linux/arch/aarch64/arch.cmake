# SPDX-License-Identifier: MIT
# What the build knows of aarch64: the names CMake gives the processor, Debian's triple (its
# cross compiler is <triple>-g++), the compiler's macro for it, Debian's name for the
# architecture and the qemu-user emulator that runs its programs on another processor; the
# program's own compiler and linker flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS aarch64 arm64 ARM64)
set(SETBYTE_LINUX_ARCH_TRIPLE aarch64-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO __aarch64__)
set(SETBYTE_LINUX_ARCH_DEB arm64)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-aarch64)
# No branch protection (return-address signing, branch targets), which some distributions'
# compilers turn on and only a loader that reads the markers would use.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mbranch-protection=none")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
set(SETBYTE_LINUX_ARCH_BUDGET 4096)  # 4 KiB
