# SPDX-License-Identifier: MIT
# The s390x program's own compiler and linker flags: none beyond the shared ones.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "")
