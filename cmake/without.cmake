# SPDX-License-Identifier: MIT
# The platforms this build leaves out: SETBYTE_WITHOUT names folders under src/os/, and the
# top-level build includes the platform.cmake of every other one. One left out builds nothing
# and has no tests; build/programs.txt says so (cmake/programs.cmake), for the lint.
include_guard(GLOBAL)
set(SETBYTE_WITHOUT "" CACHE STRING "Platforms to leave out, of the folders under src/os/")

# VAR set to the folders under src/os/ this build keeps, in name order; one configure line
# says which are kept and which left out.
function(setbyte_platforms_kept var)
  file(GLOB kept RELATIVE ${PROJECT_SOURCE_DIR}/src/os CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/os/*/platform.cmake)
  list(TRANSFORM kept REPLACE "/platform.cmake$" "")
  list(SORT kept)
  set_property(CACHE SETBYTE_WITHOUT PROPERTY STRINGS ${kept})
  foreach(platform ${SETBYTE_WITHOUT})
    if(NOT platform IN_LIST kept)
      message(FATAL_ERROR "SETBYTE_WITHOUT: no platform ${platform} (src/os/ has: ${kept})")
    endif()
    file(APPEND ${SETBYTE_PROGRAMS_FILE} "left-out ${platform}\n")
  endforeach()
  list(REMOVE_ITEM kept ${SETBYTE_WITHOUT})
  list(JOIN kept " " line)
  if(SETBYTE_WITHOUT)
    list(JOIN SETBYTE_WITHOUT " " left_out)
    string(APPEND line "; left out by SETBYTE_WITHOUT: ${left_out}")
  endif()
  message(STATUS "Platforms: ${line}")
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
