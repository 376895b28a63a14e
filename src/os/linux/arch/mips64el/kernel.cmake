# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots mips64el's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
# The 64-bit MIPS kernel for the MIPS Malta board, which qemu-system models.
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-5kc-malta)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-mips64el)
set(SETBYTE_LINUX_KERNEL_MACHINE malta)
# The 5KEc, a MIPS64 release 2 processor, which runs the kernel built for the release 1 5Kc.
set(SETBYTE_LINUX_KERNEL_CPU 5KEc)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyS0)
