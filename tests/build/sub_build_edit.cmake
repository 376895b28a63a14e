# SPDX-License-Identifier: MIT
# An edit to a file a sub-build's toolchain reads reaches the program at the next build of a
# build folder made before it: a sub-build of a copy of the tree is built, flags are added to
# the copy's FILE, and that folder, only built again, must make the program a fresh build folder
# makes of the edited copy, which the added flags change.
#
#   cmake -DTREE=folder -DSOURCE_DIR=folder -DTOOLCHAIN=file -DCOMPILER=c++ -DDEFINES=list
#         -DBUILD_TYPE=type -DPROGRAM=name -DFILE=file "-DCOMPILE=VARIABLE FLAG"
#         "-DLINK=VARIABLE FLAG" -DBINARY_DIR=folder -DGENERATOR=name -P sub_build_edit.cmake
# TREE is the source tree, whose cmake/ and src/ are copied; SOURCE_DIR the sub-build's folder,
# TOOLCHAIN its toolchain file and FILE the file edited (the toolchain file or one it includes),
# each in TREE and used in the copy; DEFINES the further -D settings the sub-build is configured
# with, and BUILD_TYPE its build type as the top-level build gives it; PROGRAM the program's
# name in its build folder. FILE gets a line appending the compiler's FLAG to the variable
# COMPILE names and one appending the linker's FLAG to the variable LINK names.
include(${CMAKE_CURRENT_LIST_DIR}/rebuild.cmake)
set(tree ${BINARY_DIR}/tree)
file(REMOVE_RECURSE ${BINARY_DIR})
file(MAKE_DIRECTORY ${tree})
file(COPY ${TREE}/cmake ${TREE}/src DESTINATION ${tree})
foreach(path SOURCE_DIR TOOLCHAIN FILE)
  file(RELATIVE_PATH relative ${TREE} ${${path}})
  set(${path} ${tree}/${relative})
endforeach()

# How a fresh build folder is configured.
set(configure -S ${SOURCE_DIR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_CXX_COMPILER=${COMPILER}
    -DCMAKE_BUILD_TYPE:STRING=${BUILD_TYPE} ${DEFINES})

build_program(${BINARY_DIR}/made-before ${PROGRAM} ${BINARY_DIR}/before ${configure})
set(edit "")
foreach(pair COMPILE LINK)
  separate_arguments(words UNIX_COMMAND "${${pair}}")
  list(GET words 0 variable)
  list(GET words 1 flag)
  string(APPEND edit "string(APPEND ${variable} \" ${flag}\")\n")
endforeach()
file(APPEND ${FILE} "${edit}")
message(STATUS "added to ${FILE}:\n${edit}")
build_program(${BINARY_DIR}/made-before ${PROGRAM} ${BINARY_DIR}/after)
build_program(${BINARY_DIR}/fresh ${PROGRAM} ${BINARY_DIR}/fresh-program ${configure})

expect_files(DIFFERENT ${BINARY_DIR}/before ${BINARY_DIR}/fresh-program
  "the flags added to ${FILE} leave ${PROGRAM} as it was: the check needs flags that change it")
expect_files(SAME ${BINARY_DIR}/after ${BINARY_DIR}/fresh-program
  "after the edit to ${FILE}, the build folder made before it makes another ${PROGRAM} than a "
  "fresh one: it kept flags of its first configure")
file(REMOVE_RECURSE ${BINARY_DIR})
