# SPDX-License-Identifier: MIT
# The logic every program is built from, as full paths; each platform under src/os/ adds its
# process start and its OS backend.
get_filename_component(SETBYTE_SRC ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
set(SETBYTE_LOGIC_SOURCES
  ${SETBYTE_SRC}/cli/decimal.cpp
  ${SETBYTE_SRC}/cli/exit.cpp
  ${SETBYTE_SRC}/cli/main.cpp
  ${SETBYTE_SRC}/cli/ostream.cpp
  ${SETBYTE_SRC}/patch/stream.cpp)
