# SPDX-License-Identifier: MIT
# What the toolchains of the programs without a C library (src/os/*/toolchain.cmake) share.

include(${CMAKE_CURRENT_LIST_DIR}/no_host_flags.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
# CMake's compiler checks read the toolchain file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SETBYTE_WERROR)
# Nothing to link a test program with: CMake's compiler checks make a library instead.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# For size and for no runtime at all: no exceptions, RTTI, stack protector, unwind tables or
# guarded statics, each of which needs one; every function in a section of its own, for the
# linker to drop those nothing calls. As one string, for the toolchain files' *_FLAGS_INIT.
string(JOIN " " SETBYTE_FREESTANDING_CXX_FLAGS -Os -ffreestanding ${SETBYTE_NO_RUNTIME_FLAGS}
       -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics
       -ffunction-sections ${SETBYTE_WARNING_FLAGS})
set(SETBYTE_FREESTANDING_LINKER_FLAGS "-nostdlib -Wl,--gc-sections")
