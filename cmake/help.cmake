# SPDX-License-Identifier: MIT
# That `cmake -LH` shows every setting of this build with its help: on a build folder's first
# configure, a SETBYTE_ setting with none (a find_program() without DOC says only "Path to a
# program.") fails it. A later configure keeps the help each setting was first given, so only
# the first can tell. Included before project(), which caches CMAKE_PROJECT_NAME.
include_guard(GLOBAL)
if(NOT DEFINED CACHE{CMAKE_PROJECT_NAME})
  set(SETBYTE_FIRST_CONFIGURE ON)
endif()

function(setbyte_check_help)
  if(NOT SETBYTE_FIRST_CONFIGURE)
    return()
  endif()
  get_cmake_property(entries CACHE_VARIABLES)
  list(FILTER entries INCLUDE REGEX "^SETBYTE_")
  foreach(entry ${entries})
    get_property(type CACHE ${entry} PROPERTY TYPE)
    get_property(help CACHE ${entry} PROPERTY HELPSTRING)
    if(NOT type MATCHES "^(INTERNAL|STATIC)$" AND help MATCHES "^(Path to a program\\.)?$")
      message(FATAL_ERROR "The setting ${entry} has no help for cmake -LH: give it one "
                          "(DOC for find_program)")
    endif()
  endforeach()
endfunction()
