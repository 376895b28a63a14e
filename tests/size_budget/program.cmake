# SPDX-License-Identifier: MIT
# A real program's size budget at its boundary: its sub-build, in a folder of its own, held to a
# budget of exactly the size of the program the build made builds that same program, and held
# to one byte less fails, saying the size and the budget, and leaves no program behind.
#
#   cmake -DPROGRAM=path -DSOURCE_DIR=folder -DTOOLCHAIN=file -DCOMPILER=c++ -DDEFINES=list
#         -DBINARY_DIR=folder -DGENERATOR=name -P program.cmake
# PROGRAM is the program the build made; SOURCE_DIR the sub-build's folder, whose CMakeLists.txt
# takes SETBYTE_SIZE_BUDGET in place of its own budget and names its program as PROGRAM is
# named; DEFINES the further -D settings it is configured with.
file(SIZE ${PROGRAM} size)
get_filename_component(name ${PROGRAM} NAME)
math(EXPR under "${size} - 1")
foreach(budget ${size} ${under})
  set(build ${BINARY_DIR}/${budget})
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                          -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_CXX_COMPILER=${COMPILER}
                          ${DEFINES} -DSETBYTE_SIZE_BUDGET=${budget}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "the build held to ${budget} bytes did not configure:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " said "${output}")  # as CMake wraps a message's lines
  set(made ${build}/${name})
  if(budget EQUAL size)
    if(failed OR NOT EXISTS ${made})
      message(SEND_ERROR "the ${size}-byte program, held to exactly its size, did not build:\n"
                         "${output}")
    else()
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PROGRAM} ${made}
                      RESULT_VARIABLE differs)
      if(differs)
        message(SEND_ERROR "the program held to exactly its size is not ${PROGRAM}")
      endif()
    endif()
  elseif(NOT failed)
    message(SEND_ERROR "the ${size}-byte program built, held to ${budget} bytes")
  elseif(NOT said MATCHES "is ${size} bytes, past its size budget of ${budget} bytes")
    message(SEND_ERROR "the ${size}-byte program held to ${budget} bytes failed the build "
                       "without saying the size and the budget:\n${output}")
  elseif(EXISTS ${made})
    message(SEND_ERROR "the ${size}-byte program held to ${budget} bytes was left behind")
  endif()
endforeach()
