# SPDX-License-Identifier: MIT
# The x86-64 program's own compiler and linker flags: 64-bit code, and no control-flow
# protection, whose markers only a loader that reads them would use.
set(SETBYTE_LINUX_ARCH_CXX_FLAGS "-m64 -fcf-protection=none")
set(SETBYTE_LINUX_ARCH_LINKER_FLAGS "-m64")
