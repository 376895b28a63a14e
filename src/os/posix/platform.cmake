# SPDX-License-Identifier: MIT
# The POSIX program, built by the host's compiler against the C library alone, and again for
# each other processor a toolchain file here names (toolchain-<processor>.cmake) when its cross
# compiler is installed, in a sub-build of its own (CMakeLists.txt here), as
# build/posix-<processor>/setbyte-posix. SETBYTE_POSIX_CROSS lists the processors built;
# SETBYTE_POSIX_EXE_<processor> is each one's program, SETBYTE_POSIX_EMULATOR_<processor> the
# command that runs it on this host. SETBYTE_POSIX_UNBUILT lists the processors whose cross
# compiler is missing, SETBYTE_POSIX_MISSING_<processor> that compiler.
include(${CMAKE_CURRENT_LIST_DIR}/program.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)

# PROCESSOR, CXX compiler and EMULATOR as the toolchain file names them.
function(setbyte_posix_toolchain file processor cxx emulator)
  include(${file})
  set(${processor} ${CMAKE_SYSTEM_PROCESSOR} PARENT_SCOPE)
  set(${cxx} ${CMAKE_CXX_COMPILER} PARENT_SCOPE)
  set(${emulator} ${CMAKE_CROSSCOMPILING_EMULATOR} PARENT_SCOPE)
endfunction()

set(SETBYTE_POSIX_CROSS "")
set(SETBYTE_POSIX_UNBUILT "")
set(programs "")  # what setbyte_platform() is told of each program built here
file(GLOB toolchains ${CMAKE_CURRENT_LIST_DIR}/toolchain-*.cmake)
list(SORT toolchains)
foreach(toolchain ${toolchains})
  setbyte_posix_toolchain(${toolchain} processor cxx emulator)
  if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
    continue()  # the host's own, built above
  endif()
  find_program(SETBYTE_POSIX_${processor}_CXX NAMES ${cxx}
               DOC "The cross compiler of the ${processor} C-library program")
  if(NOT SETBYTE_POSIX_${processor}_CXX)
    message(STATUS "C-library program for ${processor} not built: no ${cxx} found")
    list(APPEND SETBYTE_POSIX_UNBUILT ${processor})
    set(SETBYTE_POSIX_MISSING_${processor} ${cxx})
    continue()
  endif()
  set(folder ${PROJECT_BINARY_DIR}/posix-${processor})
  # Built as a release whatever the host build's own type, so a Debug host build makes the same
  # program.
  setbyte_sub_build(setbyte_posix_${processor} ${CMAKE_CURRENT_LIST_DIR} ${folder}
                    ${SETBYTE_POSIX_${processor}_CXX} TOOLCHAIN ${toolchain}
                    BUILD_TYPE Release
    CMAKE_CACHE_ARGS -DSETBYTE_OUTPUT_DIR:PATH=${folder}
    BUILD_BYPRODUCTS ${folder}/setbyte-posix)
  list(APPEND SETBYTE_POSIX_CROSS ${processor})
  set(SETBYTE_POSIX_EXE_${processor} ${folder}/setbyte-posix)
  set(SETBYTE_POSIX_EMULATOR_${processor} ${emulator})
  # Built by its cross compiler alone, whatever compiler and flags the host build has.
  list(APPEND programs PROGRAM posix-${processor} SAME_IN_EVERY_BUILD ${folder}/setbyte-posix)
endforeach()
# The host's program is the one cmake --install puts in place where Linux's isn't built.
setbyte_platform(posix ${programs} INSTALLS setbyte-posix ${CMAKE_SYSTEM_PROCESSOR}
  TESTS tests.cmake)
setbyte_forget(toolchains programs toolchain processor cxx emulator folder)
