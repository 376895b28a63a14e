# SPDX-License-Identifier: MIT
# The host's g++ as a 16-bit real-mode compiler for a flat MS-DOS .COM.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER g++)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/freestanding.cmake)

# For size: this g++ keeps a frame pointer in 32-bit code unless told not to (five bytes a
# function); -Os still copies each loop's test in front of the loop, which buys speed this
# program has no use for; and told, as for the Pentium Pro, that writing part of a register
# stalls, g++ copies a 16-bit value with a 16-bit move, which in 16-bit code needs no
# operand-size prefix, instead of a 32-bit one, which does.
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 ${SETBYTE_FREESTANDING_CXX_FLAGS} -fomit-frame-pointer -fno-tree-ch \
-mtune-ctrl=partial_reg_stall -fno-pic -mpreferred-stack-boundary=2 -mregparm=3 -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m16 ${SETBYTE_FREESTANDING_LINKER_FLAGS} -static -no-pie -Wl,--build-id=none")
