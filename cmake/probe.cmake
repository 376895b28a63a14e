# SPDX-License-Identifier: MIT
# Whether a compiler can make a program of a kind, asked before a platform's sub-build is set up.

# setbyte_probe(RESULT NAME COMPILER SOURCE FLAG...): RESULT is true when COMPILER turns SOURCE
# (text) into a program with FLAGS; the source and program are NAME-probe.* in the build folder.
function(setbyte_probe result name compiler source)
  set(probe ${CMAKE_BINARY_DIR}/${name}-probe)
  file(WRITE ${probe}.cpp "${source}")
  execute_process(COMMAND ${compiler} ${ARGN} ${probe}.cpp -o ${probe}.elf
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
