# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots a kernel that runs armel's programs:
# the Debian release, architecture and kernel metapackage it comes from, the image in the
# package's /boot, and the qemu-system program, machine, processor and console device that
# boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
# armel's own kernels are for boards qemu-system has no machine for; armhf's ARMv7 kernel runs
# the same EABI programs, and an ARMv7 processor runs ARMv5TE code.
set(SETBYTE_LINUX_KERNEL_ARCH armhf)
# The ARMv7 kernel with large physical addresses, which runs on qemu's generic machine.
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-armmp-lpae)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-arm)
set(SETBYTE_LINUX_KERNEL_MACHINE virt)
set(SETBYTE_LINUX_KERNEL_CPU cortex-a15)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyAMA0)
