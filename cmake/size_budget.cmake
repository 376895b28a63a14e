# SPDX-License-Identifier: MIT
# A program's size budget, checked by the size of the file the link made, not by addresses in a
# linker script, which miss the linker's padding, the headers and any slip of their origin.
#
# setbyte_size_budget(TARGET BUDGET [FILE path]): after every link of TARGET the build fails
# when its file (FILE, or the target's own) is larger than BUDGET bytes, saying the size and
# the budget. The file is removed then, so that nothing takes it up as built (a package, the
# next build); a file exactly at its budget builds.
#
# Run as a script, with -DSETBYTE_BUDGET_FILE=path -DSETBYTE_BUDGET=bytes, this file is the
# check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(SIZE "${SETBYTE_BUDGET_FILE}" size)
  if(size GREATER SETBYTE_BUDGET)
    file(REMOVE "${SETBYTE_BUDGET_FILE}")
    message(FATAL_ERROR "${SETBYTE_BUDGET_FILE} is ${size} bytes, "
                        "past its size budget of ${SETBYTE_BUDGET} bytes")
  endif()
  return()
endif()

set(SETBYTE_SIZE_BUDGET_CHECK ${CMAKE_CURRENT_LIST_FILE})
function(setbyte_size_budget target budget)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FILE" "")
  if(NOT arg_FILE)
    set(arg_FILE $<TARGET_FILE:${target}>)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSETBYTE_BUDGET_FILE=${arg_FILE} -DSETBYTE_BUDGET=${budget}
            -P ${SETBYTE_SIZE_BUDGET_CHECK}
    VERBATIM)
endfunction()
