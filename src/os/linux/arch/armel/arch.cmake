# SPDX-License-Identifier: MIT
# What the build knows of 32-bit ARM with the soft-float EABI (armel, ARMv5TE): the names CMake
# gives the processor, Debian's triple (its cross compiler is <triple>-g++), the compiler's macro
# for it, Debian's name for the architecture, the qemu-user emulator that runs its programs on
# another processor and the processor it emulates; the program's own compiler and linker flags,
# and the most bytes its file may hold.
set(SETBYTE_LINUX_ARCH_PROCESSORS armv5tel armv5tejl armel)
set(SETBYTE_LINUX_ARCH_TRIPLE arm-linux-gnueabi)
set(SETBYTE_LINUX_ARCH_MACRO __ARM_EABI__)
set(SETBYTE_LINUX_ARCH_DEB armel)
set(SETBYTE_LINUX_ARCH_EMULATOR qemu-arm)
# The ARM926EJ-S, an ARMv5TEJ processor, as Debian's armel baseline is ARMv5TE: qemu-arm's own
# default is its newest processor, which would run an ARMv7 instruction the program must not hold.
set(SETBYTE_LINUX_ARCH_EMULATOR_CPU arm926)
# Thumb code, which on ARMv5TE is the 16-bit Thumb-1, the denser code; and no frame pointer,
# which in Thumb code is r7, the register the gate gives the call's number in.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-march=armv5te -mfloat-abi=soft -mthumb -fomit-frame-pointer")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
set(SETBYTE_LINUX_ARCH_BUDGET 3072)  # 3 KiB
