# SPDX-License-Identifier: MIT
# The logic library every C-library program links, setbyte_logic, and the flags the programs'
# code is built with: the top-level build's and the posix sub-build's, alike.

# Everything builds without a warning; the programs' code needs no C++ runtime support.
set(SETBYTE_WARNING_FLAGS -Wall -Wextra -Werror)
set(SETBYTE_NO_RUNTIME_FLAGS -fno-exceptions -fno-rtti)

include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
add_library(setbyte_logic STATIC ${SETBYTE_LOGIC_SOURCES})
target_include_directories(setbyte_logic PUBLIC ${SETBYTE_SRC})
target_compile_options(setbyte_logic PRIVATE ${SETBYTE_WARNING_FLAGS} ${SETBYTE_NO_RUNTIME_FLAGS})
