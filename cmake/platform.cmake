# SPDX-License-Identifier: MIT
# The platform contract: what a platform folder declares of itself, in one call, for the rest
# of the build to loop over without naming it.
#
# The top-level build includes every src/os/<platform>/platform.cmake in name order. Each sets
# up the builds of its programs (in sub-builds of their own where they have their own compiler,
# cmake/sub_build.cmake), says in a message(STATUS) line why the host can't build one it can't,
# and then declares, once:
#
#   setbyte_platform(<platform>
#     [PROGRAM <name> <what setbyte_program() takes after the name>]...
#     [INSTALLS <target or program> <processor> [STATIC]]
#     [WITHOUT_C_LIBRARY <processor>...]
#     [TESTS <file>] [MISSING <tool>]
#     [DEBS <architecture> <program> <processor>...]
#     [GUIDE <template> <member> <status word> LF|CRLF]
#     [ZIP <zip file> [ZIP_TEXTS <template> <member>...] [ZIP_COPY <file> <member>...]
#          [ZIP_SOURCES <member>] [ZIP_TEST <script> <argument>...]])
#
# <platform> is the folder's name, the one name the platform has everywhere: its tests' label,
# the names of its tests and programs, its build folders (build/<platform>/, and
# build/<platform>-<processor>/ for a program for another processor) and its staging folder
# build/packaging/<platform>/.
# PROGRAM, once per program the folder can make, names it in build/programs.txt for the
#   scripts: where it lands, whether no host-wide choice reaches it, the emulator that runs it
#   here and the sources the lint reads as its code (setbyte_program() in cmake/programs.cmake).
# INSTALLS is the program `cmake --install` puts in place as bin/setbyte, which the Debian and
#   RPM packages hold and build/setbyte is (a copy of it, when it is a target of this build):
#   the first platform's, in name order, that declares one, for that processor. STATIC: it
#   links nothing at all.
# WITHOUT_C_LIBRARY: the processors the platform has a program without the C library for,
#   built here or not, which the guides name.
# DEBS, triples of a Debian architecture, a program and its processor, are the Debian packages
#   that hold that program in place of the installed one (cmake/deb_cross.cmake makes them).
# TESTS, relative to the folder, is included by tests/CMakeLists.txt with the test helpers
#   defined there; every test it adds gets the platform's label, and must be given its kind
#   with setbyte_kind() there (unit tests made with setbyte_gtest() have theirs).
# MISSING is the tool this host lacks to build the platform's programs, where one would do: the
#   tests of a package it would have made say so.
# GUIDE is the user's guide of the platform's package, made with setbyte_guide()
#   (cmake/guide.cmake) from TEMPLATE as MEMBER of the staging folder, the exit status called
#   STATUS WORD, with LF or CRLF line ends.
# ZIP is a package the dist target makes, published in the release. Its members are its guide,
#   each ZIP_TEXTS template made in the staging folder with CR LF line ends, each file of the
#   build ZIP_COPY puts there (the program), and under ZIP_SOURCES the sources as they are
#   checked in; ZIP_TEST is the script in tests/package that checks it, given the zip, the
#   version and the arguments after it.
# A program or package the host can't make is left out of the call (ZIP_TEST stays, and the
# test says what is MISSING).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)

# Names of the declared platforms in the order they were declared.
set_property(GLOBAL PROPERTY SETBYTE_DECLARED "")
set_property(GLOBAL PROPERTY SETBYTE_WITHOUT_C_LIBRARY "")

function(setbyte_platform platform)
  # Each PROGRAM group goes to setbyte_program(); the rest are keywords of the platform.
  set(rest "")
  set(group "")
  set(keywords INSTALLS WITHOUT_C_LIBRARY DEBS TESTS MISSING GUIDE
               ZIP ZIP_TEXTS ZIP_COPY ZIP_SOURCES ZIP_TEST)
  foreach(word PROGRAM ${ARGN} PROGRAM)
    if(word STREQUAL "PROGRAM" OR word IN_LIST keywords)
      if(group)
        setbyte_program(${group})
      endif()
      set(group "")
    endif()
    if(word STREQUAL "PROGRAM")
      set(in_program TRUE)
    elseif(word IN_LIST keywords)
      set(in_program FALSE)
      list(APPEND rest ${word})
    elseif(in_program)
      list(APPEND group ${word})
    else()
      list(APPEND rest ${word})
    endif()
  endforeach()
  cmake_parse_arguments(arg "" "TESTS;MISSING;ZIP;ZIP_SOURCES"
                        "INSTALLS;WITHOUT_C_LIBRARY;DEBS;GUIDE;ZIP_TEXTS;ZIP_COPY;ZIP_TEST" ${rest})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "setbyte_platform(${platform}): what is ${arg_UNPARSED_ARGUMENTS}?")
  endif()
  set_property(GLOBAL APPEND PROPERTY SETBYTE_DECLARED ${platform})
  if(arg_TESTS)
    set(arg_TESTS ${CMAKE_CURRENT_LIST_DIR}/${arg_TESTS})
  endif()
  get_property(installs GLOBAL PROPERTY SETBYTE_INSTALLS)
  if(arg_INSTALLS AND NOT installs)
    set_property(GLOBAL PROPERTY SETBYTE_INSTALLS ${arg_INSTALLS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SETBYTE_WITHOUT_C_LIBRARY ${arg_WITHOUT_C_LIBRARY})
  foreach(key DEBS TESTS MISSING GUIDE ZIP ZIP_TEXTS ZIP_COPY ZIP_SOURCES ZIP_TEST)
    set_property(GLOBAL PROPERTY SETBYTE_PLATFORM_${platform}_${key} "${arg_${key}}")
  endforeach()
endfunction()

# EXE set to the program to install, PROCESSOR to its processor, STATIC to whether it links
# nothing; a target's program is copied to build/setbyte once it is built (CMakeLists.txt).
function(setbyte_installed exe processor static)
  get_property(installs GLOBAL PROPERTY SETBYTE_INSTALLS)
  list(POP_FRONT installs program for)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(${exe} ${program} PARENT_SCOPE)
  set(${processor} ${for} PARENT_SCOPE)
  if("STATIC" IN_LIST installs)
    set(${static} TRUE PARENT_SCOPE)
  else()
    set(${static} FALSE PARENT_SCOPE)
  endif()
endfunction()

# VAR set to the processors that have a program without the C library, on any platform.
function(setbyte_without_c_library var)
  get_property(processors GLOBAL PROPERTY SETBYTE_WITHOUT_C_LIBRARY)
  set(${var} ${processors} PARENT_SCOPE)
endfunction()

# VAR set to the platforms declared.
function(setbyte_platforms var)
  get_property(platforms GLOBAL PROPERTY SETBYTE_DECLARED)
  set(${var} ${platforms} PARENT_SCOPE)
endfunction()

# VAR set to what PLATFORM declared under KEY ("" when nothing).
function(setbyte_platform_get var platform key)
  get_property(value GLOBAL PROPERTY SETBYTE_PLATFORM_${platform}_${key})
  set(${var} "${value}" PARENT_SCOPE)
endfunction()
