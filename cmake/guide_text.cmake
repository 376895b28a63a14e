# SPDX-License-Identifier: MIT
# Writes one user's guide at build time (cmake/guide.cmake makes the rule): TEMPLATE with each
# line that is only @SETBYTE_GUIDE_<NAME>@ replaced by the part PARTS/guide-<name>.txt.in as it
# stands, every @VALUE@ filled in, and the line that is only @SETBYTE_GUIDE_PROGRAM@ replaced by
# that paragraph wrapped to the guides' width, to OUTPUT with NEWLINE (LF or CRLF) line ends.
# -D: TEMPLATE, OUTPUT, NEWLINE, PARTS, HOMEPAGE (the file that holds PROJECT_HOMEPAGE_URL) and
# the values (PROJECT_VERSION, SETBYTE_GUIDE_STATUS, SETBYTE_GUIDE_PROGRAM).
file(READ ${HOMEPAGE} PROJECT_HOMEPAGE_URL)

# The guides' lines fit an 80-column console with room to spare, as their parts are written.
set(width 76)

# A paragraph is one line per word until the next would pass the width.
string(REGEX REPLACE "[ \n]+" ";" words "${SETBYTE_GUIDE_PROGRAM}")
set(paragraph "")
set(line "")
foreach(word IN LISTS words)
  string(LENGTH "${line} ${word}" length)
  if(line STREQUAL "")
    set(line "${word}")
  elseif(length GREATER width)
    string(APPEND paragraph "${line}\n")
    set(line "${word}")
  else()
    string(APPEND line " ${word}")
  endif()
endforeach()
string(APPEND paragraph "${line}")
set(SETBYTE_GUIDE_PROGRAM "${paragraph}")

# A part's last line end is the template's, after the placeholder; nothing else is taken away.
file(READ ${TEMPLATE} text)
string(REGEX MATCHALL "@SETBYTE_GUIDE_[A-Z]+@" placeholders "${text}")
foreach(placeholder IN LISTS placeholders)
  string(REGEX REPLACE "^@SETBYTE_GUIDE_([A-Z]+)@$" "\\1" name "${placeholder}")
  string(TOLOWER ${name} part)
  if(EXISTS ${PARTS}/guide-${part}.txt.in)
    file(READ ${PARTS}/guide-${part}.txt.in content)
    string(REGEX REPLACE "\n$" "" content "${content}")
    string(REPLACE "${placeholder}" "${content}" text "${text}")
  endif()
endforeach()
string(CONFIGURE "${text}" text @ONLY)
if(text MATCHES "@[A-Za-z_]+@")
  message(FATAL_ERROR "${TEMPLATE}: ${CMAKE_MATCH_0} is not filled in")
endif()
if(NEWLINE STREQUAL "CRLF")
  string(REPLACE "\n" "\r\n" text "${text}")
endif()
file(WRITE ${OUTPUT} "${text}")
