# SPDX-License-Identifier: MIT
# The ppc64el program's own compiler and linker flags: none beyond the shared ones.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-mtraceback=no")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
