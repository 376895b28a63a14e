# SPDX-License-Identifier: MIT
# Debian's MinGW-w64 cross compiler for a 64-bit Windows console program without a C runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/freestanding.cmake)
# The resource compiler beside the C++ compiler, of the same binutils.
string(REGEX REPLACE "g\\+\\+$" "windres" CMAKE_RC_COMPILER ${CMAKE_CXX_COMPILER})

# No -fdata-sections: this compiler then gives zeroed data sections with contents, and the
# command-line buffers would fill the file.
set(CMAKE_CXX_FLAGS_INIT "${SETBYTE_FREESTANDING_CXX_FLAGS}")
# KERNEL32 alone: the libraries CMake links a Windows program with by default are not wanted.
set(CMAKE_CXX_STANDARD_LIBRARIES "-lkernel32" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "${SETBYTE_FREESTANDING_LINKER_FLAGS} -s -Wl,--entry=win32_start -Wl,--subsystem=console \
-Wl,--no-insert-timestamp")
