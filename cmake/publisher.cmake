# SPDX-License-Identifier: MIT
# Who publishes the packages, and what the release target checks before it builds anything
# (packaging/publisher.py): the publisher's values, and that the tree is its commit. Sets the
# settings SETBYTE_MAINTAINER and SETBYTE_RELEASE_UNCOMMITTED (SETBYTE_HOMEPAGE is set before
# project(), in CMakeLists.txt), and SETBYTE_RELEASE_CHECK, the command that checks, to which
# the release target adds the two values; empty without a python3 to run it.
set(SETBYTE_MAINTAINER "The setbyte developers <setbyte@example.org>" CACHE STRING
    "Who publishes the packages, as: Name <user@host.domain>")
set(SETBYTE_RELEASE_UNCOMMITTED OFF CACHE BOOL
    "Let the release target publish from a checkout with edits not committed (the archives hold \
the commit, the packages the edits, so the source archive does not rebuild them)")
set(SETBYTE_RELEASE_CHECK "")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(SETBYTE_RELEASE_CHECK ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/publisher.py)
  if(NOT SETBYTE_RELEASE_UNCOMMITTED)
    list(APPEND SETBYTE_RELEASE_CHECK --tree ${PROJECT_SOURCE_DIR})
  endif()
  list(APPEND SETBYTE_RELEASE_CHECK ${PROJECT_SOURCE_DIR}/packaging/setbyte.lsm.in)
  # Local packages may name values a release refuses, the example ones first of all; configure
  # says which, in one line.
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/publisher.py
                          ${PROJECT_SOURCE_DIR}/packaging/setbyte.lsm.in "${SETBYTE_MAINTAINER}"
                          "${PROJECT_HOMEPAGE_URL}"
                  RESULT_VARIABLE refused ERROR_VARIABLE why ERROR_STRIP_TRAILING_WHITESPACE)
  if(refused)
    string(REGEX REPLACE "(^|\n)release: " "\\1" why "${why}")
    string(REPLACE "\n" "; " why "${why}")
    message(STATUS "Packages for local use only, which the release target refuses: ${why}")
  endif()
endif()
setbyte_forget(refused why)
