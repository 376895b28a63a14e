# SPDX-License-Identifier: MIT
# The size budget's boundary, as a build meets it: a program exactly at its budget builds and
# stays; one a byte past fails the build, saying its size and the budget, and is gone.
#
#   cmake -DBINARY_DIR=folder -DGENERATOR=name -P run.cmake
include(${CMAKE_CURRENT_LIST_DIR}/boundary.cmake)
set(budget 2048)
foreach(size ${budget} 2049)
  setbyte_budget_boundary(${BINARY_DIR}/${size} ${size} ${budget} ${BINARY_DIR}/${size}/program
                          -S ${CMAKE_CURRENT_LIST_DIR} -G ${GENERATOR} -DSIZE=${size}
                          -DBUDGET=${budget})
endforeach()
