# SPDX-License-Identifier: MIT
# Clears a sub-build's compiler and linker flags from the environment and from its cache, read
# before its compiler checks: host-wide flags (sanitizers, coverage) must never reach the
# programs built there, and the toolchain file's reach them as the file now stands. Each
# language a sub-build enables (C, C++, the Windows resource compiler) reads its own variable.
set(ENV{CFLAGS} "")
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
set(ENV{RCFLAGS} "")
# CMake keeps the flags a build folder's first configure made (from the *_INIT ones a toolchain
# file sets) in the cache, each build type's as well, and reads them from there ever after:
# dropped, they are made afresh at every configure, so that an edit to a toolchain file or a
# file it includes reaches a build folder made before it, and nothing set in the cache reaches
# the program.
foreach(flags C_FLAGS CXX_FLAGS RC_FLAGS EXE_LINKER_FLAGS)
  foreach(type "" _DEBUG _RELEASE _MINSIZEREL _RELWITHDEBINFO)
    unset(CMAKE_${flags}${type} CACHE)
  endforeach()
endforeach()
