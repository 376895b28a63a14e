# SPDX-License-Identifier: MIT
# Builds the Windows console program in a sub-build of its own (CMakeLists.txt here), when the
# MinGW-w64 cross compiler is installed. SETBYTE_WIN_EXE is its path, or "" when it is not
# built; then SETBYTE_WIN_MISSING says what this host lacks to build it.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)

set(SETBYTE_WIN_EXE "")
set(SETBYTE_WIN_MISSING "")
find_program(SETBYTE_WIN_CXX NAMES x86_64-w64-mingw32-g++)
if(NOT SETBYTE_WIN_CXX)
  set(SETBYTE_WIN_MISSING x86_64-w64-mingw32-g++)
  message(STATUS "Windows program not built: no ${SETBYTE_WIN_MISSING} found")
else()
  setbyte_sub_build(setbyte_win ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/win
                    ${SETBYTE_WIN_CXX}
                    CMAKE_CACHE_ARGS -DSETBYTE_VERSION:STRING=${PROJECT_VERSION}
                                     -DSETBYTE_DESCRIPTION:STRING=${PROJECT_DESCRIPTION}
                                     -DSETBYTE_COPYRIGHT:STRING=${SETBYTE_COPYRIGHT})
  set(SETBYTE_WIN_EXE ${PROJECT_BINARY_DIR}/win/setbyte.exe)
endif()
setbyte_program(win32 SAME_IN_EVERY_BUILD ${PROJECT_BINARY_DIR}/win/setbyte.exe
  LINT_SOURCES start.cpp cmdline.cpp utf16.cpp long_path.cpp handle.cpp
  LINT_FLAGS --target=x86_64-w64-mingw32 -ffreestanding)
