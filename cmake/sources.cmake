# The logic every program is built from, relative to src/; each platform under src/os/ adds
# its process start and its OS backend.
set(SETBYTE_LOGIC_SOURCES
  cli/decimal.cpp
  cli/exit.cpp
  cli/main.cpp
  cli/ostream.cpp
  patch/stream.cpp)
