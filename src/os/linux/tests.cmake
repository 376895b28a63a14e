# The tests of the Linux program without the C library: its backend through the POSIX backend's
# checks, the case table and the whole run's call trace.
if(SETBYTE_LINUX_EXE)
  if(GTest_FOUND)
    setbyte_gtest(linux_handle_tests ${unit}/posix_handle_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/handle.cpp TEST_PREFIX Linux)
  endif()
  if(Python3_Interpreter_FOUND)
    add_test(NAME e2e_linux COMMAND Python3::Interpreter ${e2e}/run_native.py ${SETBYTE_LINUX_EXE})
    add_test(NAME e2e_linux_trace
      COMMAND Python3::Interpreter ${e2e}/trace_native.py --whole-run ${SETBYTE_LINUX_EXE})
  endif()
endif()
