# SPDX-License-Identifier: MIT
# The list of the programs the platform folders make, for the scripts that loop over them: each
# src/os/*/platform.cmake names every program it can make with setbyte_program(), and
# programs.txt in the build folder lists them for scripts/lint and scripts/test. Written once,
# though several files include this one.
include_guard(GLOBAL)
set(SETBYTE_PROGRAMS_FILE ${PROJECT_BINARY_DIR}/programs.txt)
file(WRITE ${SETBYTE_PROGRAMS_FILE}
  "# Written by cmake/programs.cmake, one line per program and fact:\n"
  "#   program NAME PATH: the program lands at PATH (in the build folder) when it is built\n"
  "#   compare NAME PATH: no host-wide choice reaches the program at PATH (in the build\n"
  "#     folder), so it is the same in every build folder\n"
  "#   emulator NAME PATH COMMAND...: the program at PATH runs on this host through COMMAND\n"
  "#   lint NAME SOURCE... -- FLAG...: clang-tidy reads these sources (in the source folder)\n"
  "#     as this program's code with these flags\n"
  "#   left-out PLATFORM: this build leaves out src/os/PLATFORM (SETBYTE_WITHOUT)\n")

# setbyte_program(NAME [PATH path | SAME_IN_EVERY_BUILD path [EMULATOR command...]]
#                 [LINT_SOURCES source... LINT_FLAGS flag...])
# NAME names the program in the list; one platform folder may make several.
# PATH: where the program lands when the host builds it.
# SAME_IN_EVERY_BUILD: the program, built by a compiler of its own, lands at this path whether
# or not this host builds it, and no host-wide choice (compiler, sanitizer) changes its bytes.
# EMULATOR: the command that runs the program at that path on this host.
# LINT_SOURCES, relative to the platform folder, are read by clang-tidy with LINT_FLAGS (the
# target and mode), whether or not the host build compiles them too. The lint runs at the top of
# the source tree and splits the flags at blanks, so a folder in them is named from there.
function(setbyte_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PATH;SAME_IN_EVERY_BUILD"
                        "EMULATOR;LINT_SOURCES;LINT_FLAGS")
  if(arg_PATH OR arg_SAME_IN_EVERY_BUILD)
    file(RELATIVE_PATH path ${PROJECT_BINARY_DIR} ${arg_PATH}${arg_SAME_IN_EVERY_BUILD})
    file(APPEND ${SETBYTE_PROGRAMS_FILE} "program ${name} ${path}\n")
  endif()
  if(arg_SAME_IN_EVERY_BUILD)
    file(APPEND ${SETBYTE_PROGRAMS_FILE} "compare ${name} ${path}\n")
    if(arg_EMULATOR)
      list(JOIN arg_EMULATOR " " emulator)
      file(APPEND ${SETBYTE_PROGRAMS_FILE} "emulator ${name} ${path} ${emulator}\n")
    endif()
  endif()
  if(arg_LINT_SOURCES)
    set(sources "")
    foreach(source ${arg_LINT_SOURCES})
      # In a function, CMAKE_CURRENT_LIST_DIR is the folder of the file that calls it.
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/${source})
      list(APPEND sources ${source})
    endforeach()
    list(JOIN sources " " sources)
    list(JOIN arg_LINT_FLAGS " " flags)
    file(APPEND ${SETBYTE_PROGRAMS_FILE} "lint ${name} ${sources} -- ${flags}\n")
  endif()
endfunction()
