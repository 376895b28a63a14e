# SPDX-License-Identifier: MIT
# One build on one side of a size budget's boundary, as both boundary tests make it: a program
# at or under its budget builds and stays; one past it fails the build, saying its size and the
# budget, and leaves no file behind.
#
# setbyte_budget_boundary(FOLDER SIZE BUDGET MADE ARGS...): configures a build in FOLDER, made
# afresh, with the cmake arguments ARGS, builds it and reports where the SIZE-byte file MADE
# held to BUDGET bytes came out otherwise.
function(setbyte_budget_boundary build size budget made)
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -B ${build} ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "the build held to ${budget} bytes did not configure:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " said "${output}")  # as CMake wraps a message's lines
  if(size GREATER budget)
    if(NOT failed)
      message(SEND_ERROR "the ${size}-byte program built, held to ${budget} bytes")
    elseif(NOT said MATCHES "is ${size} bytes, past its size budget of ${budget} bytes")
      message(SEND_ERROR "the ${size}-byte program held to ${budget} bytes failed the build "
                         "without saying the size and the budget:\n${output}")
    endif()
    if(EXISTS ${made})
      message(SEND_ERROR "the ${size}-byte program held to ${budget} bytes was left behind")
    endif()
  elseif(failed OR NOT EXISTS ${made})
    message(SEND_ERROR "the ${size}-byte program, held to ${budget} bytes, did not build:\n"
                       "${output}")
  endif()
endfunction()
