# The tests of the Linux program without the C library: its backend through the POSIX backend's
# checks, the case table and the whole run's call trace; the programs for other processors,
# the table and the trace under the emulator of each.
if(SETBYTE_LINUX_EXE)
  if(GTest_FOUND)
    setbyte_gtest(linux_handle_tests ${unit}/posix_handle_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/handle.cpp TEST_PREFIX Linux)
    target_include_directories(linux_handle_tests PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/arch/${SETBYTE_LINUX_HOST_ARCH})
  endif()
  if(Python3_Interpreter_FOUND)
    add_test(NAME e2e_linux COMMAND Python3::Interpreter ${e2e}/run_native.py ${SETBYTE_LINUX_EXE})
    add_test(NAME e2e_linux_trace
      COMMAND Python3::Interpreter ${e2e}/trace_native.py --whole-run ${SETBYTE_LINUX_EXE})
  endif()
endif()
foreach(arch ${SETBYTE_LINUX_CROSS})
  find_program(SETBYTE_QEMU_${arch} qemu-${arch})
  if(NOT SETBYTE_QEMU_${arch})
    setbyte_missing(e2e_linux_${arch} "qemu-${arch} (qemu-user)")
  elseif(Python3_Interpreter_FOUND)
    add_test(NAME e2e_linux_${arch}
      COMMAND Python3::Interpreter ${e2e}/run_native.py qemu-${arch} ${SETBYTE_LINUX_EXE_${arch}})
    add_test(NAME e2e_linux_${arch}_trace COMMAND Python3::Interpreter ${e2e}/trace_native.py
      --whole-run --emulator qemu-${arch} ${SETBYTE_LINUX_EXE_${arch}})
  endif()
endforeach()
