# SPDX-License-Identifier: MIT
# Open Watcom 2 as CMake's DOS platform knows it, for a flat 8086 .COM: wpp compiles, wlink links.
# CMAKE_CXX_COMPILER is the installation's binl64/wpp (platform.cmake), beside the other tools.
set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR I86)
if(CMAKE_CXX_COMPILER)
  get_filename_component(SETBYTE_WATCOM_BIN ${CMAKE_CXX_COMPILER} DIRECTORY)
endif()
get_filename_component(SETBYTE_WATCOM ${SETBYTE_WATCOM_BIN} DIRECTORY)
set(CMAKE_LINKER ${SETBYTE_WATCOM_BIN}/wlink)
set(CMAKE_AR ${SETBYTE_WATCOM_BIN}/wlib)
set(SETBYTE_WASM ${SETBYTE_WATCOM_BIN}/wasm)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${SETBYTE_WATCOM}/h)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/no_host_flags.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/flags.cmake)
# CMake's compiler checks read the toolchain file again in a project of their own; they make a
# library, as there is nothing to link a test program with.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SETBYTE_WERROR SETBYTE_WATCOM_BIN)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# CMake's rules for Open Watcom drive the compiler through wcl, which finds wpp and the linker's
# system definitions only on the PATH and through the environment's WATCOM, and they link with
# the C library: the rules in rules.cmake call wpp and wlink by their paths, with no library.
set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/rules.cmake)
