# SPDX-License-Identifier: MIT
# What a processor's folder (arch/<processor>/) must hold, the one list of it, and
# setbyte_linux_arch(), which reads the folder's arch.cmake after refusing, in one line naming
# the folder and what it lacks, one without all of it. The files: arch.cmake (what the build
# knows of the processor, below), gate.hpp (the system-call gate and the values the processor
# defines for itself, syscall.hpp says which), entry.cpp (_start), packages (the Debian packages
# its build and tests need, for scripts/test to install, its cross compiler and its emulator
# among them, each named by its line's check) and mutants.json (the faults of its own
# files, for scripts/mutate). The settings arch.cmake makes, each SETBYTE_LINUX_ARCH_<name>:
# PROCESSORS (the names CMake gives the processor), TRIPLE (Debian's, whose <triple>-g++ is its
# cross compiler), MACRO (the compiler's macro for it), DEB (Debian's name for the
# architecture), EMULATOR (its qemu-user emulator), BUDGET (the most bytes its program may
# hold), and CXX_FLAGS and LINKER_FLAGS (the program's own flags, which may be empty).
set(SETBYTE_LINUX_ARCH_FILES arch.cmake entry.cpp gate.hpp mutants.json packages)
set(SETBYTE_LINUX_ARCH_SETTINGS PROCESSORS TRIPLE MACRO DEB EMULATOR BUDGET)
set(SETBYTE_LINUX_ARCH_MAYBE_EMPTY CXX_FLAGS LINKER_FLAGS)

# Reads arch/<arch>/arch.cmake into the caller's SETBYTE_LINUX_ARCH_<name> settings, with
# nothing left of another folder's, or stops the configure step. A message that opens with a
# blank is shown as it is, one line, not wrapped.
macro(setbyte_linux_arch arch)
  set(setbyte_folder src/os/linux/arch/${arch})
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_FILES})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${setbyte_folder}/${setbyte_name})
      message(FATAL_ERROR " ${setbyte_folder}: no ${setbyte_name}")
    endif()
  endforeach()
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_SETTINGS} ${SETBYTE_LINUX_ARCH_MAYBE_EMPTY})
    unset(SETBYTE_LINUX_ARCH_${setbyte_name})
  endforeach()
  include(${PROJECT_SOURCE_DIR}/${setbyte_folder}/arch.cmake)
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_SETTINGS} ${SETBYTE_LINUX_ARCH_MAYBE_EMPTY})
    if(NOT DEFINED SETBYTE_LINUX_ARCH_${setbyte_name} OR (setbyte_name IN_LIST
       SETBYTE_LINUX_ARCH_SETTINGS AND "${SETBYTE_LINUX_ARCH_${setbyte_name}}" STREQUAL ""))
      message(FATAL_ERROR
              " ${setbyte_folder}/arch.cmake sets no SETBYTE_LINUX_ARCH_${setbyte_name}")
    endif()
  endforeach()
  # The tools a test says scripts/test installs are those the packages file names.
  file(STRINGS ${PROJECT_SOURCE_DIR}/${setbyte_folder}/packages setbyte_lines REGEX "^[^#]")
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_TRIPLE}-g++ ${SETBYTE_LINUX_ARCH_EMULATOR})
    string(REGEX REPLACE "[.+]" "\\\\\\0" setbyte_pattern ${setbyte_name})
    if(NOT setbyte_lines MATCHES "command -v ${setbyte_pattern}( |;|$)")
      message(FATAL_ERROR " ${setbyte_folder}/packages checks for no ${setbyte_name}")
    endif()
  endforeach()
  unset(setbyte_folder)
  unset(setbyte_lines)
  unset(setbyte_pattern)
  unset(setbyte_name)
endmacro()
