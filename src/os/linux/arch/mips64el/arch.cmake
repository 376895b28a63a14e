# SPDX-License-Identifier: MIT
# What the build knows of 64-bit little-endian MIPS with the n64 ABI (mips64el): the names CMake
# gives the processor, Debian's triple (its cross compiler is <triple>-g++), the compiler's
# macro for it, Debian's name for the architecture, the qemu-user emulator that runs its programs
# on another processor and the processor it emulates; the program's own compiler and linker
# flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS mips64 mips64el)
set(SETBYTE_LINUX_ARCH_TRIPLE mips64el-linux-gnuabi64)
set(SETBYTE_LINUX_ARCH_MACRO _ABI64)
set(SETBYTE_LINUX_ARCH_DEB mips64el)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-mips64el)
# The 5KEf, a MIPS64 release 2 processor with a floating-point unit, as Debian's mips64el
# baseline is MIPS64 release 2: qemu-mips64el's default today, named so that a later one changes
# nothing.
set(SETBYTE_LINUX_ARCH_EMULATOR_CPU 5KEf)
# Debian's compiler makes code for shared objects by default, which reaches every function and
# datum through a table the global pointer finds, and the link then fails ("relocation truncated
# to fit"): -mno-abicalls makes code for fixed addresses, and -msym32 builds each address from 32
# bits in place of 64, as the program's low addresses allow, for shorter code. -G0 keeps every
# datum out of the small-data sections the global pointer would reach, the compiler's default
# for Linux, said here so that no other default changes it: no start code sets the global
# pointer up.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mno-abicalls -msym32 -G0")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "-mno-abicalls -msym32 -G0")
set(SETBYTE_LINUX_ARCH_BUDGET 4096)  # 4 KiB
