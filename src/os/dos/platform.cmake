# SPDX-License-Identifier: MIT
# Builds the MS-DOS .COM in a sub-build of its own (CMakeLists.txt here), when the host's g++
# can make 16-bit code. SETBYTE_DOS_COM is its path, or "" when it is not built; then
# SETBYTE_DOS_MISSING says what this host lacks to build it ("" on a host that is not x86).
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/probe.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)

set(SETBYTE_DOS_COM "")
set(SETBYTE_DOS_MISSING "")
set(reason "")
if(NOT CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  set(reason "the host is not x86")
else()
  find_program(SETBYTE_DOS_CXX NAMES g++ DOC "The g++ that builds the MS-DOS program")
  if(NOT SETBYTE_DOS_CXX)
    set(reason "no g++ found")
    set(SETBYTE_DOS_MISSING "g++")
  else()
    setbyte_probe(builds dos ${SETBYTE_DOS_CXX} "extern \"C\" void _start() { for (;;) {} }\n"
                  -m16 -ffreestanding -fno-pic -nostdlib -static -no-pie)
    if(NOT builds)
      set(reason "${SETBYTE_DOS_CXX} cannot build 16-bit code")
      set(SETBYTE_DOS_MISSING "a g++ that builds 16-bit code")
    endif()
  endif()
endif()

set(com ${PROJECT_BINARY_DIR}/dos/SETBYTE.COM)
set(package "")
if(reason)
  message(STATUS "MS-DOS program not built: ${reason}")
else()
  setbyte_sub_build(setbyte_dos ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/dos
                    ${SETBYTE_DOS_CXX})
  set(SETBYTE_DOS_COM ${com})
  # The FreeDOS package, SETBYTE.ZIP, laid out as FreeDOS installs a package.
  set(package ZIP ${PROJECT_BINARY_DIR}/SETBYTE.ZIP
    ZIP_TEXTS packaging/setbyte.lsm.in APPINFO/SETBYTE.LSM LICENSE DOC/SETBYTE/LICENSE.TXT
    ZIP_COPY ${com} BIN/SETBYTE.COM
    ZIP_SOURCES SOURCE/SETBYTE/SOURCES.ZIP)
endif()
setbyte_platform(dos
  PROGRAM dos SAME_IN_EVERY_BUILD ${com}
    LINT_SOURCES start.cpp cmdline.cpp handle.cpp
    LINT_FLAGS --target=i386-pc-none -m16 -ffreestanding
  TESTS tests.cmake MISSING "${SETBYTE_DOS_MISSING}"
  GUIDE packaging/guide.txt.in DOC/SETBYTE/SETBYTE.TXT ERRORLEVEL CRLF
  ${package} ZIP_TEST freedos_test.py)
setbyte_forget(reason builds com package)
