# SPDX-License-Identifier: MIT
# The aarch64 program's own compiler and linker flags: no branch protection (return-address
# signing, branch targets), which some distributions' compilers turn on and only a loader that
# reads the markers would use.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mbranch-protection=none")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
