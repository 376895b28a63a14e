# SPDX-License-Identifier: MIT
# The changelog for users, CHANGELOG.md, from which the packages' changelogs are made: each
# entry is a line `## VERSION (YYYY-MM-DD)` and its changes, each a line `- ...` and the lines
# indented under it. The entry for this version gives its release date: SETBYTE_RELEASE_DATE,
# and its forms as cmake/release_date.cmake makes them (SETBYTE_RELEASE_EPOCH and the rest).
include(${CMAKE_CURRENT_LIST_DIR}/release_date.cmake)
set(SETBYTE_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SETBYTE_CHANGELOG})

# Fails the configure step, in one line naming line NUMBER of CHANGELOG.md, with TEXT.
function(setbyte_changelog_refuse number text)
  # A message that opens with a blank is shown as it is, not wrapped onto further lines.
  message(FATAL_ERROR " CHANGELOG.md:${number}: ${text}")
endfunction()

# The entries of CHANGELOG.md, newest first: PREFIX_VERSIONS, and for each version V,
# PREFIX_V_DATE and PREFIX_V_CHANGES (its changes as the file has them, lines `- ` and `  `).
# Any other line opening with ## is refused, so that the changes under it are not taken for
# those of the entry above it; so are a date that is no day and a version's second entry.
function(setbyte_changelog_entries prefix)
  file(READ ${SETBYTE_CHANGELOG} text)
  # Read line by line as a CMake list, which a semicolon or bracket in the text would break:
  # each stands in for itself as a control character until the line is kept.
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(versions "")
  set(version "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REPLACE "${semicolon}" ";" line "${line}")
    string(REPLACE "${open}" "[" line "${line}")
    string(REPLACE "${close}" "]" line "${line}")
    if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9-]+)\\)$")
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      # Its forms are made here only to refuse a date that is no day, naming the line.
      setbyte_release_date(${date} checked CHANGELOG.md:${number})
      if(version IN_LIST versions)
        setbyte_changelog_refuse(${number} "a second entry for ${version}")
      endif()
      list(APPEND versions ${version})
      set(${prefix}_${version}_DATE ${date} PARENT_SCOPE)
      set(changes_${version} "")
      set(heading_${version} ${number})
    elseif(line MATCHES "^##")
      setbyte_changelog_refuse(${number} "an entry opens '## VERSION (YYYY-MM-DD)', not '${line}'")
    elseif(version AND line MATCHES "^(- |  +)[^ ]")
      if(NOT line MATCHES "^- " AND "${changes_${version}}" STREQUAL "")
        setbyte_changelog_refuse(${number} "'${line}' is indented under no change")
      endif()
      if(NOT "${changes_${version}}" STREQUAL "")
        string(APPEND changes_${version} "\n")
      endif()
      string(APPEND changes_${version} "${line}")
    endif()
  endforeach()
  foreach(version IN LISTS versions)
    if("${changes_${version}}" STREQUAL "")
      setbyte_changelog_refuse(${heading_${version}} "the entry for ${version} lists no change")
    endif()
    set(${prefix}_${version}_CHANGES "${changes_${version}}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_VERSIONS ${versions} PARENT_SCOPE)
endfunction()

setbyte_changelog_entries(SETBYTE_CHANGELOG)
if(NOT PROJECT_VERSION IN_LIST SETBYTE_CHANGELOG_VERSIONS)
  message(FATAL_ERROR "CHANGELOG.md has no entry `## ${PROJECT_VERSION} (YYYY-MM-DD)`")
endif()
set(SETBYTE_RELEASE_DATE ${SETBYTE_CHANGELOG_${PROJECT_VERSION}_DATE})
setbyte_release_date(${SETBYTE_RELEASE_DATE} SETBYTE_RELEASE)

# setbyte_changelog(TEMPLATE FILE BULLET INDENT): FILE holds every entry of CHANGELOG.md in the
# form of TEMPLATE (packaging/changelog.in, say), which shows @SETBYTE_ENTRY_VERSION@, the dates
# of cmake/release_date.cmake as @SETBYTE_ENTRY_RFC2822@ and the like, and the changes as
# @SETBYTE_ENTRY_CHANGES@: each opened by BULLET, its further lines by INDENT. One blank line
# separates the entries.
function(setbyte_changelog template file bullet indent)
  file(READ ${template} form)
  set(text "")
  foreach(SETBYTE_ENTRY_VERSION IN LISTS SETBYTE_CHANGELOG_VERSIONS)
    setbyte_release_date(${SETBYTE_CHANGELOG_${SETBYTE_ENTRY_VERSION}_DATE} SETBYTE_ENTRY)
    set(SETBYTE_ENTRY_CHANGES "${SETBYTE_CHANGELOG_${SETBYTE_ENTRY_VERSION}_CHANGES}")
    string(REGEX REPLACE "\n  +" "\n${indent}" SETBYTE_ENTRY_CHANGES "${SETBYTE_ENTRY_CHANGES}")
    string(REGEX REPLACE "(^|\n)- " "\\1${bullet}" SETBYTE_ENTRY_CHANGES
           "${SETBYTE_ENTRY_CHANGES}")
    string(CONFIGURE "${form}" entry @ONLY)
    if(NOT text STREQUAL "")
      string(APPEND text "\n")
    endif()
    string(APPEND text "${entry}")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
