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
#
# CMake finds a build folder's platform and compiler at its first configure and keeps them
# (CMakeFiles/<version>/) for good, even when the toolchain file then names others. So each
# configure of the host build notes in the sub-build folder what its toolchain was (the
# compiler, the toolchain file and the files it includes, each by its SHA-256); when that
# changed, or the note is gone because the folder was deleted, it throws away the sub-build's
# cache and CMakeFiles/ and its configure stamp, and the next build configures it from nothing.
# The host build configures again when one of those files changes or the note is deleted.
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
  setbyte_toolchain_files(files ${arg_TOOLCHAIN})
  set(noted "${compiler}\n")
  foreach(file ${files})
    file(SHA256 ${file} digest)
    string(APPEND noted "${digest}  ${file}\n")
  endforeach()
  set(note ${binary_dir}/setbyte-toolchain.txt)
  set(was "")
  if(EXISTS ${note})
    file(READ ${note} was)
  endif()
  if(NOT was STREQUAL noted)
    ExternalProject_Get_Property(${name} stamp_dir)
    file(REMOVE_RECURSE ${binary_dir}/CMakeCache.txt ${binary_dir}/CMakeFiles
                        ${stamp_dir}/${name}-configure)
    file(WRITE ${note} "${noted}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files} ${note})
  # The step target and the sub-build's own target each hold the rule of every step up to the
  # configure: the sub-build waits for the step target, or a parallel build would configure
  # the same folder twice at once.
  add_dependencies(${name} ${name}-configure)
endfunction()

# VAR set to the toolchain FILE and, in turn, every file it includes by a path from its own
# folder (include(${CMAKE_CURRENT_LIST_DIR}/...), as the toolchains here do); one named through
# another variable is not followed.
function(setbyte_toolchain_files var file)
  set(files ${file})
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${file} includes REGEX "^[ \t]*include\\(\\$\\{CMAKE_CURRENT_LIST_DIR\\}/[^$)]+\\)")
  foreach(line ${includes})
    string(REGEX REPLACE ".*CMAKE_CURRENT_LIST_DIR\\}/([^$)]+)\\).*" "\\1" included "${line}")
    get_filename_component(included ${folder}/${included} ABSOLUTE)
    setbyte_toolchain_files(more ${included})
    list(APPEND files ${more})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${var} ${files} PARENT_SCOPE)
endfunction()
