# SPDX-License-Identifier: MIT
# Builds the Windows console program in a sub-build of its own (CMakeLists.txt here), when the
# MinGW-w64 cross compiler is installed. SETBYTE_WIN32_EXE is its path, or "" when it is not
# built; then SETBYTE_WIN32_MISSING says what this host lacks to build it.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)

set(SETBYTE_WIN32_EXE "")
set(SETBYTE_WIN32_MISSING "")
set(exe ${PROJECT_BINARY_DIR}/win32/setbyte.exe)
# The program the table's cases hold a target open with, the zip's test's too; tests.cmake
# builds it.
set(SETBYTE_WIN32_HOLDER ${PROJECT_BINARY_DIR}/tests/win32_holder.exe)
set(package "")
find_program(SETBYTE_WIN32_CXX NAMES x86_64-w64-mingw32-g++
             DOC "The MinGW-w64 cross compiler of the Windows program")
if(NOT SETBYTE_WIN32_CXX)
  set(SETBYTE_WIN32_MISSING x86_64-w64-mingw32-g++)
  message(STATUS "Windows program not built: no ${SETBYTE_WIN32_MISSING} found")
else()
  setbyte_sub_build(setbyte_win32 ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/win32
                    ${SETBYTE_WIN32_CXX}
                    CMAKE_CACHE_ARGS -DSETBYTE_VERSION:STRING=${PROJECT_VERSION}
                                     -DSETBYTE_DESCRIPTION:STRING=${PROJECT_DESCRIPTION}
                                     -DSETBYTE_COPYRIGHT:STRING=${SETBYTE_COPYRIGHT})
  set(SETBYTE_WIN32_EXE ${exe})
  # The zip users know by its name for 64-bit Windows.
  set(package ZIP ${PROJECT_BINARY_DIR}/setbyte-${PROJECT_VERSION}-win64.zip
    ZIP_TEXTS LICENSE LICENSE.txt
    ZIP_COPY ${exe} setbyte.exe)
endif()
setbyte_platform(win32
  PROGRAM win32 SAME_IN_EVERY_BUILD ${exe}
    LINT_SOURCES start.cpp cmdline.cpp utf16.cpp long_path.cpp handle.cpp
    LINT_FLAGS --target=x86_64-w64-mingw32 -ffreestanding
  TESTS tests.cmake MISSING "${SETBYTE_WIN32_MISSING}"
  GUIDE packaging/readme-win32.txt.in README.txt status CRLF
  ${package} ZIP_TEST win64_test.py ${SETBYTE_WIN32_HOLDER})
setbyte_forget(exe package)
