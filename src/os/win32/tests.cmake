# The Windows program's tests: its command-line splitter and UTF-16 conversions on the host, the
# case table under Wine and what the program imports.
if(GTest_FOUND)
  setbyte_gtest(win32_unit_tests
    ${unit}/win32_cmdline_test.cpp ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
    ${unit}/win32_utf16_test.cpp ${CMAKE_CURRENT_LIST_DIR}/utf16.cpp)
endif()
if(Python3_Interpreter_FOUND)
  if(SETBYTE_WIN_EXE)
    add_test(NAME e2e_win COMMAND Python3::Interpreter ${e2e}/run_wine.py ${SETBYTE_WIN_EXE})
    add_test(NAME win_imports COMMAND Python3::Interpreter ${e2e}/imports_win.py ${SETBYTE_WIN_EXE})
  elseif(SETBYTE_WIN_MISSING)
    setbyte_missing(e2e_win "the Windows program (${SETBYTE_WIN_MISSING})")
  endif()
endif()
