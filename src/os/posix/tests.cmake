# SPDX-License-Identifier: MIT
# The C-library program's tests: its backend on its own, the case table and the call trace; the
# program built for other processors, the table under the emulator of each, or a failing test
# for each the host lacks the cross compiler for.
if(GTest_FOUND AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Its fixture refuses a position with a Linux O_PATH handle.
  setbyte_gtest(posix_handle_tests ${SETBYTE_UNIT_DIR}/posix_handle_test.cpp
                ${CMAKE_CURRENT_LIST_DIR}/handle.cpp)
  target_compile_definitions(posix_handle_tests PRIVATE _FILE_OFFSET_BITS=64)
endif()
if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_posix
    COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_native.py $<TARGET_FILE:setbyte-posix>)
  add_test(NAME e2e_posix_trace
    COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/trace_native.py $<TARGET_FILE:setbyte-posix>)
  setbyte_kind(e2e e2e_posix e2e_posix_trace)
endif()
foreach(processor ${SETBYTE_POSIX_CROSS})
  set(emulator ${SETBYTE_POSIX_EMULATOR_${processor}})
  list(POP_FRONT emulator emulator_program)
  find_program(SETBYTE_EMULATOR_${processor} ${emulator_program}
               DOC "The emulator that runs the ${processor} C-library program in the tests")
  if(NOT SETBYTE_EMULATOR_${processor})
    setbyte_missing(e2e_posix_${processor} "${emulator_program} (qemu-user)")
  elseif(Python3_Interpreter_FOUND)
    add_test(NAME e2e_posix_${processor}
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_native.py
              ${SETBYTE_EMULATOR_${processor}} ${emulator} ${SETBYTE_POSIX_EXE_${processor}})
  endif()
  setbyte_kind(e2e e2e_posix_${processor})
endforeach()
foreach(processor ${SETBYTE_POSIX_UNBUILT})
  setbyte_missing(e2e_posix_${processor} ${SETBYTE_POSIX_MISSING_${processor}})
  setbyte_kind(e2e e2e_posix_${processor})
endforeach()
# An edit to a toolchain file's flags, a build type's too, reaches a build folder made before
# it, at its next build, as it reaches a fresh one: tried on the first other processor built.
if(SETBYTE_POSIX_CROSS)
  list(GET SETBYTE_POSIX_CROSS 0 processor)
  set(toolchain ${CMAKE_CURRENT_LIST_DIR}/toolchain-${processor}.cmake)
  setbyte_sub_build_edit(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} TOOLCHAIN ${toolchain}
    COMPILER ${SETBYTE_POSIX_${processor}_CXX} BUILD_TYPE Release PROGRAM setbyte-posix
    FILE ${toolchain} COMPILE "CMAKE_CXX_FLAGS_RELEASE_INIT -fno-inline"
    LINK "CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -Wl,--hash-style=sysv")
endif()
setbyte_forget(processor emulator emulator_program toolchain)
