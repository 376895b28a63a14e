# SPDX-License-Identifier: MIT
# The compiler as a freestanding Linux compiler for SETBYTE_LINUX_ARCH (a folder in arch/): no C
# library, static, at the fixed addresses of the linker script (no PIE); what differs by
# processor is in arch/<processor>/arch.cmake.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR ${SETBYTE_LINUX_ARCH})
# CMake's compiler checks read this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SETBYTE_LINUX_ARCH)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/freestanding.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/arch/${SETBYTE_LINUX_ARCH}/arch.cmake)

# The compiler's own defaults on some distributions (stack protector, stack clash protection,
# PIE) are turned off as well: each needs a runtime or a loader.
set(CMAKE_CXX_FLAGS_INIT
  "${SETBYTE_LINUX_ARCH_CXX_FLAGS} ${SETBYTE_FREESTANDING_CXX_FLAGS} -fno-pic -fno-pie \
-fno-stack-clash-protection -fno-unwind-tables -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "${SETBYTE_LINUX_ARCH_LINKER_FLAGS} ${SETBYTE_FREESTANDING_LINKER_FLAGS} -static -s \
-Wl,--build-id=none")
