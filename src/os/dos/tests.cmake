# SPDX-License-Identifier: MIT
# The MS-DOS program's tests: its command-tail splitter on the host, the case table in DOSBox,
# the table, the DOS failures and a fuzz of both on the scripted DOS (tests/scripted_dos), its
# size budget at its boundary, and the static checks of what the linker put in it.
if(GTest_FOUND)
  setbyte_gtest(dos_unit_tests ${SETBYTE_UNIT_DIR}/dos_cmdline_test.cpp
                ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp)
endif()
if(Python3_Interpreter_FOUND)
  if(SETBYTE_DOS_COM)
    add_test(NAME e2e_dosbox
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_dosbox.py ${SETBYTE_DOS_COM})
  else()
    setbyte_missing(e2e_dosbox "${SETBYTE_DOS_MISSING}")
  endif()
endif()

# The scripted DOS needs an interpreter that can import unicorn.
if(SETBYTE_DOS_COM)
  setbyte_python_importing(SETBYTE_UNICORN_PYTHON unicorn)
  if(SETBYTE_UNICORN_PYTHON)
    set(dos ${CMAKE_CURRENT_SOURCE_DIR}/scripted_dos)
    add_test(NAME scripted_dos_table
      COMMAND ${SETBYTE_UNICORN_PYTHON} ${dos}/run_table.py ${SETBYTE_DOS_COM})
    add_test(NAME scripted_dos_faults
      COMMAND ${SETBYTE_UNICORN_PYTHON} ${dos}/run_faults.py ${SETBYTE_DOS_COM})
    add_test(NAME scripted_dos_harness COMMAND ${SETBYTE_UNICORN_PYTHON} ${dos}/run_harness.py)
    add_test(NAME scripted_dos_fuzz
      COMMAND ${SETBYTE_UNICORN_PYTHON} ${dos}/fuzz.py ${SETBYTE_DOS_COM})
  else()
    setbyte_missing(scripted_dos "a python3 that can import unicorn")
  endif()
endif()

# The static check of the .COM's code, read where the linker's map beside it says it lies.
if(SETBYTE_DOS_COM AND Python3_Interpreter_FOUND)
  find_program(SETBYTE_OBJDUMP objdump DOC "objdump, which disassembles the MS-DOS program's code")
  get_filename_component(dos_map ${SETBYTE_DOS_COM} DIRECTORY)
  if(SETBYTE_OBJDUMP)
    add_test(NAME dos_code_8086 COMMAND Python3::Interpreter
      ${CMAKE_CURRENT_SOURCE_DIR}/scripted_dos/static_8086.py ${SETBYTE_DOS_COM}
      ${dos_map}/SETBYTE.map ${SETBYTE_OBJDUMP})
  else()
    setbyte_missing(dos_code_8086 objdump)
  endif()
  # No global constructor or destructor: the start runs none.
  add_test(NAME dos_no_initialisers COMMAND Python3::Interpreter
    ${CMAKE_CURRENT_SOURCE_DIR}/scripted_dos/no_initialisers.py ${dos_map}/SETBYTE.map)
endif()

if(SETBYTE_DOS_COM)
  add_test(NAME size_budget_dos COMMAND ${CMAKE_COMMAND} -DPROGRAM=${SETBYTE_DOS_COM}
    -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR} -DTOOLCHAIN=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
    -DCOMPILER=${SETBYTE_WATCOM}/binl64/wpp
    -DBINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}/size_budget_dos -DGENERATOR=${CMAKE_GENERATOR}
    -P ${PROJECT_SOURCE_DIR}/tests/size_budget/program.cmake)
endif()
setbyte_kind(e2e e2e_dosbox scripted_dos scripted_dos_table scripted_dos_faults
             scripted_dos_harness)
setbyte_kind(fuzz scripted_dos_fuzz)
setbyte_kind(lint size_budget_dos)
setbyte_kind(lint dos_code_8086 dos_no_initialisers)
setbyte_forget(dos)
setbyte_forget(dos_map)
