# SPDX-License-Identifier: MIT
# The logic library every C-library program links, setbyte_logic, built with the flags of the
# programs' code (cmake/flags.cmake): the top-level build's and the posix sub-build's, alike.

include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
add_library(setbyte_logic STATIC ${SETBYTE_LOGIC_SOURCES})
target_include_directories(setbyte_logic PUBLIC ${SETBYTE_SRC})
target_compile_options(setbyte_logic PRIVATE ${SETBYTE_WARNING_FLAGS} ${SETBYTE_NO_RUNTIME_FLAGS})
