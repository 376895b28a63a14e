# SPDX-License-Identifier: MIT
# The user's guides, one per kind of package: each its own head and tail (packaging/guide.txt.in
# for the FreeDOS package, packaging/guide-posix.txt.in for the Debian and RPM packages,
# packaging/readme-win.txt.in for the Windows zip) around the parts they share, so that none
# drifts from the others: what the program does (guide-usage.txt.in) and its messages, statuses
# and numbers (guide-rules.txt.in).
include_guard(GLOBAL)

# Writes OUTPUT from TEMPLATE with NEWLINE (LF or CRLF) line ends; STATUS is the platform's
# word for the exit status.
function(setbyte_guide template output status newline)
  set(SETBYTE_GUIDE_STATUS ${status})
  foreach(part usage rules)
    set(file ${PROJECT_SOURCE_DIR}/packaging/guide-${part}.txt.in)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(TOUPPER ${part} name)
    # configure_file gives its own lines NEWLINE, not the lines of a value put in one.
    if(newline STREQUAL "CRLF")
      string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    string(CONFIGURE "${text}" SETBYTE_GUIDE_${name} @ONLY)
  endforeach()
  configure_file(${template} ${output} @ONLY NEWLINE_STYLE ${newline})
endfunction()
