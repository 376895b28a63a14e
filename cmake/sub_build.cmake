# SPDX-License-Identifier: MIT
# A platform's program built by the CMakeLists.txt in its own folder, with the toolchain file
# beside it, in a build folder of its own: no host-wide flag (a sanitizer, coverage) reaches it.
include(ExternalProject)

# NAME, the platform's FOLDER, the BINARY_DIR to build in, its C++ COMPILER; TOOLCHAIN FILE in
# place of the folder's toolchain.cmake; anything else goes to ExternalProject_Add as it stands.
function(setbyte_sub_build name folder binary_dir compiler)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "TOOLCHAIN" "")
  if(NOT arg_TOOLCHAIN)
    set(arg_TOOLCHAIN ${folder}/toolchain.cmake)
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${folder}
    BINARY_DIR ${binary_dir}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN} -DCMAKE_CXX_COMPILER=${compiler}
               -DSETBYTE_WERROR=${SETBYTE_WERROR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    ${arg_UNPARSED_ARGUMENTS})
endfunction()
