# SPDX-License-Identifier: MIT
# How the kernel test (tests/kernel/run_kernel.py) boots s390x's own kernel: the Debian release
# and kernel metapackage it comes from, the image in the package's /boot, and the qemu-system
# program, machine, processor and console device that boot it.
set(SETBYTE_LINUX_KERNEL_SUITE bookworm)
set(SETBYTE_LINUX_KERNEL_PACKAGE linux-image-s390x)
set(SETBYTE_LINUX_KERNEL_IMAGE "vmlinuz-*")
set(SETBYTE_LINUX_KERNEL_QEMU qemu-system-s390x)
set(SETBYTE_LINUX_KERNEL_MACHINE s390-ccw-virtio)
set(SETBYTE_LINUX_KERNEL_CPU max)
set(SETBYTE_LINUX_KERNEL_CONSOLE ttysclp0)
