# The C-library program's tests: its backend on its own, the case table and the call trace.
if(GTest_FOUND AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Its fixture refuses a position with a Linux O_PATH handle.
  setbyte_gtest(posix_handle_tests ${unit}/posix_handle_test.cpp ${CMAKE_CURRENT_LIST_DIR}/handle.cpp)
  target_compile_definitions(posix_handle_tests PRIVATE _FILE_OFFSET_BITS=64)
endif()
if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_posix
    COMMAND Python3::Interpreter ${e2e}/run_native.py $<TARGET_FILE:setbyte-posix>)
  add_test(NAME e2e_posix_trace
    COMMAND Python3::Interpreter ${e2e}/trace_native.py $<TARGET_FILE:setbyte-posix>)
endif()
