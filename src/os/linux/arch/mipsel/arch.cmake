# SPDX-License-Identifier: MIT
# What the build knows of 32-bit little-endian MIPS with the o32 ABI (mipsel): the names CMake
# gives the processor, Debian's triple (its cross compiler is <triple>-g++), the compiler's
# macro for it, Debian's name for the architecture, the qemu-user emulator that runs its programs
# on another processor and the processor it emulates; the program's own compiler and linker
# flags, and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS mips mipsel)
set(SETBYTE_LINUX_ARCH_TRIPLE mipsel-linux-gnu)
set(SETBYTE_LINUX_ARCH_MACRO _ABIO32)
set(SETBYTE_LINUX_ARCH_DEB mipsel)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-mipsel)
# The 24Kf, a MIPS32 release 2 processor with a floating-point unit, as Debian's mipsel baseline
# is MIPS32 release 2: qemu-mipsel's default today, named so that a later default changes nothing.
set(SETBYTE_LINUX_ARCH_EMULATOR_CPU 24Kf)
# Debian's compiler makes code for shared objects by default, which reaches every function and
# datum through a table the global pointer finds, and the link then fails ("relocation truncated
# to fit"): -mno-abicalls makes code for fixed addresses. -G0 keeps every datum out of the
# small-data sections the global pointer would reach, the compiler's default for Linux, said here
# so that no other default changes it: no start code sets the global pointer up.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mno-abicalls -G0")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "-mno-abicalls -G0")
set(SETBYTE_LINUX_ARCH_BUDGET 4096)  # 4 KiB
