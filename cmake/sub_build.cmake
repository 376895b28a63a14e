# SPDX-License-Identifier: MIT
# A platform's program built by the CMakeLists.txt in its own folder, with the toolchain file
# beside it, in a build folder of its own: no host-wide flag (a sanitizer, coverage) reaches it.
include(ExternalProject)

# NAME, the platform's FOLDER, the BINARY_DIR to build in, its C++ COMPILER; TOOLCHAIN FILE in
# place of the folder's toolchain.cmake; BUILD_TYPE the sub-build's own, none (the toolchain
# file's flags alone) unless given; anything else goes to ExternalProject_Add as it stands.
# The build type is always set, so neither the host build's nor CMAKE_BUILD_TYPE in the
# environment (which CMake reads when the cache has none) reaches the program. SETBYTE_WERROR
# is the host build's (cmake/flags.cmake). Each sub-build writes its compile_commands.json, and
# has a target <name>-configure that configures it alone, so that a test can read the flags it
# compiles with, without building it.
function(setbyte_sub_build name folder binary_dir compiler)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "TOOLCHAIN;BUILD_TYPE" "")
  if(NOT arg_TOOLCHAIN)
    set(arg_TOOLCHAIN ${folder}/toolchain.cmake)
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${folder}
    BINARY_DIR ${binary_dir}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN} -DCMAKE_CXX_COMPILER=${compiler}
               -DCMAKE_BUILD_TYPE:STRING=${arg_BUILD_TYPE}
               -DSETBYTE_WERROR=${SETBYTE_WERROR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    STEP_TARGETS configure
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    ${arg_UNPARSED_ARGUMENTS})
  # The step target and the sub-build's own target each hold the rule of every step up to the
  # configure: the sub-build waits for the step target, or a parallel build would configure
  # the same folder twice at once.
  add_dependencies(${name} ${name}-configure)
endfunction()
