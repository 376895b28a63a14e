# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots mipsel's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
# The 32-bit MIPS kernel for the MIPS Malta board, which qemu-system models.
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-4kc-malta)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-mipsel)
set(SETBYTE_LINUX_KERNEL_MACHINE malta)
# The 24Kf, a MIPS32 release 2 processor and the one qemu's Malta board has by default, which
# runs the kernel built for the release 1 4Kc.
set(SETBYTE_LINUX_KERNEL_CPU 24Kf)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttyS0)
