# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots riscv64's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it, with the firmware it names.
# Debian 13 is the first release with riscv64 among its architectures.
set(SETBYTE_LINUX_KERNEL_SUITE trixie)
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-riscv64)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinux-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-riscv64)
set(SETBYTE_LINUX_KERNEL_MACHINE virt)
set(SETBYTE_LINUX_KERNEL_CPU rv64)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyS0)
# OpenSBI, the machine's firmware as qemu-system finds it (qemu-system-data holds it).
set(SETBYTE_LINUX_KERNEL_BIOS default)
