# SPDX-License-Identifier: MIT
# A build folder made before its sub-build's toolchain changed platform and compiler, and one
# whose sub-build folder was deleted by hand, each build the program a fresh build folder builds
# at their next build: a small host project of the test's own builds the C-library program of a
# copy of the tree through cmake/sub_build.cmake, as the top-level build does.
#
#   cmake -DTREE=folder "-DFIRST=system c-compiler c++-compiler"
#         "-DTHEN=system c-compiler c++-compiler" -DBINARY_DIR=folder -DGENERATOR=name
#         -P sub_build_toolchain.cmake
# TREE is the source tree, whose cmake/ and src/ are copied; FIRST the system name and compilers
# of the toolchain the build folder is made with, THEN those it is switched to (another system
# name and another compiler, which make another program).
include(${CMAKE_CURRENT_LIST_DIR}/rebuild.cmake)
set(tree ${BINARY_DIR}/tree)
set(toolchain ${tree}/toolchain.cmake)
file(REMOVE_RECURSE ${BINARY_DIR})
file(MAKE_DIRECTORY ${tree})
file(COPY ${TREE}/cmake ${TREE}/src DESTINATION ${tree})
# The host project reads the compiler from the toolchain file, as src/os/posix/platform.cmake
# does, and builds the program in sub/ of its build folder.
file(WRITE ${tree}/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.16)
project(sub_build_toolchain NONE)
set(SETBYTE_WERROR ON)
include(${CMAKE_CURRENT_LIST_DIR}/cmake/sub_build.cmake)
function(compiler_of file var)
  include(${file})
  set(${var} ${CMAKE_CXX_COMPILER} PARENT_SCOPE)
endfunction()
compiler_of(${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake cxx)
setbyte_sub_build(sub ${CMAKE_CURRENT_LIST_DIR}/src/os/posix ${CMAKE_BINARY_DIR}/sub ${cxx}
  TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake BUILD_TYPE Release
  CMAKE_CACHE_ARGS -DSETBYTE_OUTPUT_DIR:PATH=${CMAKE_BINARY_DIR}/sub)
]])

# The toolchain file for the words of CHOICE: system name, C and C++ compilers.
function(write_toolchain choice)
  separate_arguments(words UNIX_COMMAND "${choice}")
  list(GET words 0 system)
  list(GET words 1 cc)
  list(GET words 2 cxx)
  file(WRITE ${toolchain} "set(CMAKE_SYSTEM_NAME ${system})\n"
                          "set(CMAKE_C_COMPILER ${cc})\nset(CMAKE_CXX_COMPILER ${cxx})\n")
endfunction()

set(before ${BINARY_DIR}/made-before)
set(program sub/setbyte-posix)
write_toolchain("${FIRST}")
build_program(${before} ${program} ${BINARY_DIR}/first -S ${tree})
write_toolchain("${THEN}")
message(STATUS "toolchain switched from ${FIRST} to ${THEN}")
build_program(${before} ${program} ${BINARY_DIR}/after)
build_program(${BINARY_DIR}/fresh ${program} ${BINARY_DIR}/fresh-program -S ${tree})
expect_files(DIFFERENT ${BINARY_DIR}/first ${BINARY_DIR}/fresh-program
  "${FIRST} and ${THEN} make the same program: the check needs toolchains that make different "
  "ones")
expect_files(SAME ${BINARY_DIR}/after ${BINARY_DIR}/fresh-program
  "after the toolchain switched to ${THEN}, the build folder made before makes another program "
  "than a fresh one: its sub-build kept what its first configure found")

file(REMOVE_RECURSE ${before}/sub)
message(STATUS "${before}/sub deleted")
build_program(${before} ${program} ${BINARY_DIR}/remade)
expect_files(SAME ${BINARY_DIR}/remade ${BINARY_DIR}/fresh-program
  "the sub-build folder deleted and made again makes another program than a fresh one")
file(REMOVE_RECURSE ${BINARY_DIR})
