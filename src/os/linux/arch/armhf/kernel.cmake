# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots armhf's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
# The ARMv7 kernel with large physical addresses, which runs on qemu's generic machine.
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-armmp-lpae)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-arm)
set(SETBYTE_LINUX_KERNEL_MACHINE virt)
set(SETBYTE_LINUX_KERNEL_CPU cortex-a15)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyAMA0)
