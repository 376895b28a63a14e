# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots ppc64el's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-powerpc64le)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinux-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-ppc64)
set(SETBYTE_LINUX_KERNEL_MACHINE pseries)
set(SETBYTE_LINUX_KERNEL_CPU power9)
set(SETBYTE_LINUX_KERNEL_CONSOLE hvc0)
