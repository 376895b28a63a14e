# SPDX-License-Identifier: MIT
# Builds the MS-DOS .COM in a sub-build of its own (CMakeLists.txt here) with Open Watcom 2.
# SETBYTE_DOS_COM is its path, or "" when it is not built; then SETBYTE_DOS_MISSING says what
# this host lacks to build it.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)

# Open Watcom's own convention: the installation is WATCOM, its Linux x86-64 tools in binl64,
# its headers in h. Where the build looks for one, and in what order, install-open-watcom --find
# alone says (scripts/test and the benchmark ask it too). Looked for at each configure until one
# is found or given.
set(SETBYTE_WATCOM "" CACHE PATH "The Open Watcom 2 installation that builds the MS-DOS program")
if(NOT SETBYTE_WATCOM)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-open-watcom --find
                  OUTPUT_VARIABLE found RESULT_VARIABLE status ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 0 AND found MATCHES "^WATCOM=(.+)$")
    set(found ${CMAKE_MATCH_1})
  else()
    set(found "")
  endif()
  set_property(CACHE SETBYTE_WATCOM PROPERTY VALUE "${found}")
endif()

set(SETBYTE_DOS_COM "")
set(SETBYTE_DOS_MISSING "")
set(reason "")
set(wpp ${SETBYTE_WATCOM}/binl64/wpp)
if(NOT SETBYTE_WATCOM)
  set(reason "no Open Watcom 2")
elseif(NOT EXISTS ${wpp} OR NOT EXISTS ${SETBYTE_WATCOM}/binl64/wlink
       OR NOT EXISTS ${SETBYTE_WATCOM}/binl64/wasm OR NOT EXISTS ${SETBYTE_WATCOM}/h/stdint.h)
  set(reason "no Open Watcom 2 in ${SETBYTE_WATCOM}")
endif()

set(com ${PROJECT_BINARY_DIR}/dos/SETBYTE.COM)
set(package "")
if(reason)
  message(STATUS "MS-DOS program not built: ${reason} "
                 "(set WATCOM, put its binl64 on the PATH or run src/os/dos/install-open-watcom; "
                 "see docs/DEVELOPING.md)")
  set(SETBYTE_DOS_MISSING "Open Watcom 2")
else()
  setbyte_sub_build(setbyte_dos ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/dos ${wpp})
  set(SETBYTE_DOS_COM ${com})
  # The FreeDOS package, SETBYTE.ZIP, laid out as FreeDOS installs a package.
  set(package ZIP ${PROJECT_BINARY_DIR}/SETBYTE.ZIP
    ZIP_TEXTS packaging/setbyte.lsm.in APPINFO/SETBYTE.LSM LICENSE DOC/SETBYTE/LICENSE.TXT
    ZIP_COPY ${com} BIN/SETBYTE.COM
    ZIP_SOURCES SOURCE/SETBYTE/SOURCES.ZIP)
endif()
# The lint reads the C++ as clang's 16-bit code, with none of Open Watcom's #pragma aux (each
# behind __WATCOMC__); start.asm and long_multiply.asm are assembly, which it does not read.
setbyte_platform(dos
  PROGRAM dos SAME_IN_EVERY_BUILD ${com}
    LINT_SOURCES start.cpp cmdline.cpp handle.cpp
    LINT_FLAGS --target=i386-pc-none -m16 -ffreestanding
  TESTS tests.cmake MISSING "${SETBYTE_DOS_MISSING}"
  GUIDE packaging/guide.txt.in DOC/SETBYTE/SETBYTE.TXT ERRORLEVEL CRLF
  ${package} ZIP_TEST freedos_test.py)
setbyte_forget(found status reason wpp com package)
