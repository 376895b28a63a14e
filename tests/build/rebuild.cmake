# SPDX-License-Identifier: MIT
# What the tests of a build folder's next build share (sub_build_edit.cmake,
# sub_build_toolchain.cmake), included by each: building a program in a build folder, and
# holding two programs to being the same or not. Both need GENERATOR, CMake's generator.

# The program PROGRAM (a path in the build folder FOLDER) built there and copied to the file AS;
# with words after AS, the folder is configured first with them (-S among them).
function(build_program folder program as)
  if(ARGN)
    execute_process(COMMAND ${CMAKE_COMMAND} -B ${folder} -G ${GENERATOR} ${ARGN}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
      message(FATAL_ERROR "${folder} did not configure:\n${output}")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${folder}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "${folder} did not build:\n${output}")
  endif()
  configure_file(${folder}/${program} ${as} COPYONLY)
endfunction()

# Fails, saying the words after the files A and B, unless they are the same (HOW is SAME) or
# differ (HOW is DIFFERENT).
function(expect_files how a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differs)
  if((how STREQUAL "SAME" AND differs) OR (how STREQUAL "DIFFERENT" AND NOT differs))
    string(CONCAT why ${ARGN})
    message(FATAL_ERROR "${why}")
  endif()
endfunction()
