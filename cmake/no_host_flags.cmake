# SPDX-License-Identifier: MIT
# Clears the environment's compiler and linker flags for a sub-build, read before its compiler
# checks: host-wide flags (sanitizers, coverage) must never reach the programs built there. Each
# language a sub-build enables (C, C++, the Windows resource compiler) reads its own variable.
set(ENV{CFLAGS} "")
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
set(ENV{RCFLAGS} "")
# CMake keeps the flags its first configure made (from the toolchain file's *_INIT ones) in the
# cache: dropped, they are made afresh at every configure, so that a change to the toolchain's
# flags reaches a build folder made before it, and nothing set in the cache reaches the program.
unset(CMAKE_C_FLAGS CACHE)
unset(CMAKE_CXX_FLAGS CACHE)
unset(CMAKE_RC_FLAGS CACHE)
unset(CMAKE_EXE_LINKER_FLAGS CACHE)
