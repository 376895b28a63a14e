# SPDX-License-Identifier: MIT
# The user's guides, one per kind of package: each its own head and tail (packaging/guide.txt.in
# for the FreeDOS package, packaging/guide-posix.txt.in for the Debian and RPM packages,
# packaging/readme-win32.txt.in for the Windows zip) around the parts they share, so that none
# drifts from the others: what the program does (guide-usage.txt.in) and its messages, statuses
# and numbers (guide-rules.txt.in). They are written at build time (cmake/guide_text.cmake), so
# an edit to a part or a head reaches every guide at the next build; the target guides makes
# them all, and each kind of package depends on it.
include_guard(GLOBAL)

add_custom_target(guides ALL)
# Every part a guide may name; a new one makes the build configure itself again.
file(GLOB SETBYTE_GUIDE_PARTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/guide-*.txt.in)
# The home page reaches the guides in a file, not on the command line, where Make and Ninja would
# take a $(...) in it for their own and CMake a ; for a list's. The file is written again only
# when the home page changes, and the guides with it.
set(SETBYTE_GUIDE_HOMEPAGE ${PROJECT_BINARY_DIR}/packaging/homepage.txt)
file(WRITE ${SETBYTE_GUIDE_HOMEPAGE}.new "${PROJECT_HOMEPAGE_URL}")
configure_file(${SETBYTE_GUIDE_HOMEPAGE}.new ${SETBYTE_GUIDE_HOMEPAGE} COPYONLY)

# setbyte_guide(TEMPLATE OUTPUT STATUS NEWLINE [PROGRAM paragraph])
# Writes OUTPUT (in the build folder) from TEMPLATE (in the source folder) with NEWLINE (LF or
# CRLF) line ends; STATUS is the platform's word for the exit status, and PROGRAM what the
# guide says of the program its package holds (setbyte_guide_program()). Each guide is listed,
# as TEMPLATE|OUTPUT|NEWLINE, in the global property SETBYTE_GUIDES for the tests.
function(setbyte_guide template output status newline)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "PROGRAM" "")
  get_filename_component(template ${template} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  get_filename_component(output ${output} ABSOLUTE BASE_DIR ${PROJECT_BINARY_DIR})
  set(script ${PROJECT_SOURCE_DIR}/cmake/guide_text.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${template} -DOUTPUT=${output} -DNEWLINE=${newline}
            -DPARTS=${PROJECT_SOURCE_DIR}/packaging -DPROJECT_VERSION=${PROJECT_VERSION}
            -DHOMEPAGE=${SETBYTE_GUIDE_HOMEPAGE} -DSETBYTE_GUIDE_STATUS=${status}
            "-DSETBYTE_GUIDE_PROGRAM=${arg_PROGRAM}" -P ${script}
    DEPENDS ${template} ${SETBYTE_GUIDE_PARTS} ${SETBYTE_GUIDE_HOMEPAGE} ${script}
    COMMENT "Writing ${output}" VERBATIM)
  file(RELATIVE_PATH name ${PROJECT_BINARY_DIR} ${output})
  string(MAKE_C_IDENTIFIER "guide_${name}" target)
  add_custom_target(${target} DEPENDS ${output})
  add_dependencies(guides ${target})
  set_property(GLOBAL APPEND PROPERTY SETBYTE_GUIDES "${template}|${output}|${newline}")
endfunction()

# VAR set to the paragraph of a guide that says what its package's program is: the one for
# PROCESSOR, with no C library when FREESTANDING is true, where the Linux program without one
# is written for each processor of the list after it.
function(setbyte_guide_program var processor freestanding)
  set(processors ${ARGN})
  list(LENGTH processors count)
  if(count GREATER 1)
    list(POP_BACK processors last)
    list(JOIN processors ", " processors)
    set(processors "${processors} and ${last}")
  endif()
  if(freestanding)
    set(text "The program in this package is the one for ${processor} Linux that uses no C"
             "library at all, so it runs with or without one. Linux on ${processors} has such"
             "a program, and every other system the one built against the C library. Both"
             "behave alike.")
  elseif(count GREATER 0)
    set(text "The program in this package is built against the C library, for ${processor}."
             "Where the compiler can make it, Linux on ${processors} has instead a program"
             "that uses no C library at all. Both behave alike.")
  else()
    # A build that leaves the Linux platform out knows of no other program.
    set(text "The program in this package is built against the C library, for ${processor}.")
  endif()
  list(JOIN text " " text)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
