# SPDX-License-Identifier: MIT
# The compiler flags every build of the code shares, the sub-builds' included, each set once as
# a list: the warnings, and what the programs' code goes without.

# A warning is an error in a checkout (a .git folder, or a worktree's .git file), so none gets
# in; not in a tree unpacked from the source archive (a MANIFEST and no git), so a newer
# compiler's new warnings don't stop a distribution's build. A sub-build is given its value.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../MANIFEST AND NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/../.git)
  set(SETBYTE_WERROR_DEFAULT OFF)
else()
  set(SETBYTE_WERROR_DEFAULT ON)
endif()
option(SETBYTE_WERROR
  "Make each compiler warning an error (default ON in a checkout, OFF in the source archive)"
  ${SETBYTE_WERROR_DEFAULT})

set(SETBYTE_WARNING_FLAGS -Wall -Wextra)
# Open Watcom's spelling: every warning (-wx), and each an error (-we).
set(SETBYTE_WATCOM_WARNING_FLAGS -wx)
if(SETBYTE_WERROR)
  list(APPEND SETBYTE_WARNING_FLAGS -Werror)
  list(APPEND SETBYTE_WATCOM_WARNING_FLAGS -we)
endif()
# The programs' code needs no C++ runtime support. Open Watcom has no RTTI unless asked (-xr);
# -xd is its code without exception handling.
set(SETBYTE_NO_RUNTIME_FLAGS -fno-exceptions -fno-rtti)
set(SETBYTE_WATCOM_NO_RUNTIME_FLAGS -xd)
