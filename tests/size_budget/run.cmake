# SPDX-License-Identifier: MIT
# The size budget's boundary, as a build meets it: a program exactly at its budget builds and
# stays; one a byte past fails the build, saying its size and the budget, and is gone.
#
#   cmake -DBINARY_DIR=folder -DGENERATOR=name -P run.cmake
set(budget 2048)
foreach(size ${budget} 2049)
  set(build ${BINARY_DIR}/${size})
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${build}
                          -G ${GENERATOR} -DSIZE=${size} -DBUDGET=${budget}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "the boundary's build of ${size} bytes did not configure:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " said "${output}")  # as CMake wraps a message's lines
  if(size GREATER budget)
    if(NOT failed)
      message(SEND_ERROR "${size} bytes, past a budget of ${budget}, built")
    elseif(NOT said MATCHES "is ${size} bytes, past its size budget of ${budget} bytes")
      message(SEND_ERROR "${size} bytes failed the build without saying the size and the "
                         "budget:\n${output}")
    endif()
    if(EXISTS ${build}/program)
      message(SEND_ERROR "${size} bytes, past a budget of ${budget}, left its file behind")
    endif()
  elseif(failed OR NOT EXISTS ${build}/program)
    message(SEND_ERROR "${size} bytes, exactly a budget of ${budget}, did not build:\n${output}")
  endif()
endforeach()
