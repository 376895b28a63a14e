# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots aarch64's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-arm64)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-aarch64)
set(SETBYTE_LINUX_KERNEL_MACHINE virt)
set(SETBYTE_LINUX_KERNEL_CPU cortex-a57)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyAMA0)
