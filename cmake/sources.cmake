# The logic every program is built from, relative to src/; each build adds its process start
# and its OS backend.
set(SETBYTE_LOGIC_SOURCES
  cli/cmdtail.cpp
  cli/decimal.cpp
  cli/exit.cpp
  cli/main.cpp
  cli/ostream.cpp
  patch/stream.cpp)
