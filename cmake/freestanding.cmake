# SPDX-License-Identifier: MIT
# What the toolchains of the programs without a C library (src/os/*/toolchain.cmake) share.

include(${CMAKE_CURRENT_LIST_DIR}/no_host_flags.cmake)
# Nothing to link a test program with: CMake's compiler checks make a library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# For size and for no runtime at all: no exceptions, RTTI, stack protector, unwind tables or
# guarded statics, each of which needs one; every function in a section of its own, for the
# linker to drop those nothing calls.
set(SETBYTE_FREESTANDING_CXX_FLAGS "-Os -ffreestanding -fno-exceptions -fno-rtti \
-fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics -ffunction-sections \
-Wall -Wextra -Werror")
set(SETBYTE_FREESTANDING_LINKER_FLAGS "-nostdlib -Wl,--gc-sections")
