# SPDX-License-Identifier: MIT
# Who publishes the packages, and what the release target checks before it builds anything
# (packaging/publisher.py): the publisher's values, and that the tree is its commit. Sets the
# settings SETBYTE_MAINTAINER and SETBYTE_RELEASE_UNCOMMITTED (SETBYTE_HOMEPAGE is set before
# project(), in CMakeLists.txt), and SETBYTE_RELEASE_CHECK, the command that checks; empty
# without a python3 to run it.
set(SETBYTE_MAINTAINER "The setbyte developers <setbyte@example.org>" CACHE STRING
    "Who publishes the packages, as: Name <user@host.domain>")
set(SETBYTE_RELEASE_UNCOMMITTED OFF CACHE BOOL
    "Let the release target publish from a checkout with edits not committed (the archives hold \
the commit, the packages the edits, so the source archive does not rebuild them)")

# The values the check reads, as a JSON object, from a file: on a command line, Make and Ninja
# would take a $(...) in them for their own, whatever CMake quotes. A control character stays
# as it is, which publisher.py names.
function(setbyte_json_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
setbyte_json_string(maintainer "${SETBYTE_MAINTAINER}")
setbyte_json_string(homepage "${PROJECT_HOMEPAGE_URL}")
set(values ${PROJECT_BINARY_DIR}/packaging/publisher.json)
file(WRITE ${values}
     "{\"SETBYTE_MAINTAINER\": ${maintainer},\n \"SETBYTE_HOMEPAGE\": ${homepage}}\n")

set(SETBYTE_RELEASE_CHECK "")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(SETBYTE_RELEASE_CHECK ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/publisher.py)
  if(NOT SETBYTE_RELEASE_UNCOMMITTED)
    list(APPEND SETBYTE_RELEASE_CHECK --tree ${PROJECT_SOURCE_DIR})
  endif()
  list(APPEND SETBYTE_RELEASE_CHECK ${PROJECT_SOURCE_DIR}/packaging/setbyte.lsm.in ${values})
  # Local packages may name values a release refuses, the example ones first of all; configure
  # says which, in one line.
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/publisher.py
                          ${PROJECT_SOURCE_DIR}/packaging/setbyte.lsm.in ${values}
                  RESULT_VARIABLE refused ERROR_VARIABLE why ERROR_STRIP_TRAILING_WHITESPACE)
  if(refused)
    string(REGEX REPLACE "(^|\n)release: " "\\1" why "${why}")
    string(REPLACE "\n" "; " why "${why}")
    message(STATUS "Packages for local use only, which the release target refuses: ${why}")
  endif()
endif()
setbyte_forget(maintainer homepage values refused why)
