# SPDX-License-Identifier: MIT
# How the MS-DOS sub-build compiles and links (read after CMake's own Open Watcom rules, which
# it replaces; toolchain.cmake says why): wpp for the 8086, wlink for a .COM of nothing else.

# What wpp has of C++11 (-za0x: nullptr, static_assert), 8086 instructions (-0), the small
# model with DS = SS (-ms), optimised for size (-os), no stack checks (-s), no default library
# records (-zl), no debugging information (-d0), char signed as it was under g++ (-j), no padding
# inside structures, which an 8086 reads unaligned as well (-zp1); then the project's warnings
# and the runtime it goes without. The 8.3 check of file names (-ft) would look for a header
# under a shorter name first: off (-fx).
string(JOIN " " CMAKE_CXX_FLAGS_INIT -bt=dos -za0x -0 -ms -os -s -zl -d0 -fx -j -zp1
       ${SETBYTE_WATCOM_WARNING_FLAGS} ${SETBYTE_WATCOM_NO_RUNTIME_FLAGS})
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
foreach(type DEBUG RELEASE MINSIZEREL RELWITHDEBINFO)
  set(CMAKE_CXX_FLAGS_${type}_INIT "")
  set(CMAKE_EXE_LINKER_FLAGS_${type}_INIT "")
endforeach()

set(CMAKE_CXX_COMPILE_OBJECT
  "<CMAKE_CXX_COMPILER> -zq <DEFINES> <INCLUDES> <FLAGS> -fo=<OBJECT> <SOURCE>")
set(CMAKE_CXX_CREATE_STATIC_LIBRARY "<CMAKE_AR> -q -n -b <TARGET> <OBJECTS>")
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_LINKER> option quiet name <TARGET> <LINK_FLAGS> file {<OBJECTS>}")
