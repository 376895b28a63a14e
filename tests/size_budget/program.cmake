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
include(${CMAKE_CURRENT_LIST_DIR}/boundary.cmake)
file(SIZE ${PROGRAM} size)
get_filename_component(name ${PROGRAM} NAME)
math(EXPR under "${size} - 1")
foreach(budget ${size} ${under})
  set(made ${BINARY_DIR}/${budget}/${name})
  setbyte_budget_boundary(${BINARY_DIR}/${budget} ${size} ${budget} ${made}
                          -S ${SOURCE_DIR} -G ${GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}
                          -DCMAKE_CXX_COMPILER=${COMPILER} ${DEFINES}
                          -DSETBYTE_SIZE_BUDGET=${budget})
  # At exactly its size the budget changes nothing of the program.
  if(budget EQUAL size AND EXISTS ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PROGRAM} ${made}
                    RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "the program held to exactly its size is not ${PROGRAM}")
    endif()
  endif()
endforeach()
