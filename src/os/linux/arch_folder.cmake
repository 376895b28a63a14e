# SPDX-License-Identifier: MIT
# What a processor's folder (arch/<processor>/) must hold, the one list of it: its files, and
# the settings its arch.cmake makes (SETBYTE_LINUX_ARCH_<name>, those of MAYBE_EMPTY perhaps
# empty, those of OPTIONAL perhaps not made at all), which docs/DEVELOPING.md describes each
# of; and setbyte_linux_arch(), which reads the folder's arch.cmake, refusing in one line,
# naming the folder and what it lacks, a folder without all of it.
set(SETBYTE_LINUX_ARCH_FILES arch.cmake entry.cpp gate.hpp mutants.json packages)
set(SETBYTE_LINUX_ARCH_SETTINGS PROCESSORS TRIPLE MACRO DEB EMULATOR BUDGET)
set(SETBYTE_LINUX_ARCH_MAYBE_EMPTY CXX_FLAGS LINKER_FLAGS)
set(SETBYTE_LINUX_ARCH_OPTIONAL EMULATOR_CPU)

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
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_SETTINGS} ${SETBYTE_LINUX_ARCH_MAYBE_EMPTY}
                       ${SETBYTE_LINUX_ARCH_OPTIONAL})
    unset(SETBYTE_LINUX_ARCH_${setbyte_name})
  endforeach()
  include(${PROJECT_SOURCE_DIR}/${setbyte_folder}/arch.cmake)
  set(setbyte_lacks " ${setbyte_folder}/arch.cmake sets no SETBYTE_LINUX_ARCH_")
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_SETTINGS})
    if("${SETBYTE_LINUX_ARCH_${setbyte_name}}" STREQUAL "")
      message(FATAL_ERROR "${setbyte_lacks}${setbyte_name}")
    endif()
  endforeach()
  foreach(setbyte_name ${SETBYTE_LINUX_ARCH_MAYBE_EMPTY})
    if(NOT DEFINED SETBYTE_LINUX_ARCH_${setbyte_name})
      message(FATAL_ERROR "${setbyte_lacks}${setbyte_name}")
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
  unset(setbyte_lacks)
  unset(setbyte_lines)
  unset(setbyte_pattern)
  unset(setbyte_name)
endmacro()
