# SPDX-License-Identifier: MIT
# Clears the environment's compiler and linker flags for a sub-build, read before its compiler
# checks: host-wide flags (sanitizers, coverage) must never reach the programs built there. Each
# language a sub-build enables (C, C++, the Windows resource compiler) reads its own variable.
set(ENV{CFLAGS} "")
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
set(ENV{RCFLAGS} "")
