# SPDX-License-Identifier: MIT
# The Windows program's tests: its command-line splitter, UTF-16 conversions and extended-length
# paths on the host, the case table under Wine, what the program imports, and its resources.
if(GTest_FOUND)
  setbyte_gtest(win32_unit_tests
    ${SETBYTE_UNIT_DIR}/win32_cmdline_test.cpp ${CMAKE_CURRENT_LIST_DIR}/cmdline.cpp
    ${SETBYTE_UNIT_DIR}/win32_utf16_test.cpp ${CMAKE_CURRENT_LIST_DIR}/utf16.cpp
    ${SETBYTE_UNIT_DIR}/win32_long_path_test.cpp ${CMAKE_CURRENT_LIST_DIR}/long_path.cpp)
endif()
if(Python3_Interpreter_FOUND)
  if(SETBYTE_WIN32_EXE)
    # The program the table's cases hold a target open with (the zip's test too), built with
    # the same compiler and its C runtime.
    add_custom_command(OUTPUT ${SETBYTE_WIN32_HOLDER}
      COMMAND ${SETBYTE_WIN32_CXX} -Os -s ${SETBYTE_WARNING_FLAGS} -o ${SETBYTE_WIN32_HOLDER}
              ${SETBYTE_E2E_DIR}/win32_holder.cpp
      DEPENDS ${SETBYTE_E2E_DIR}/win32_holder.cpp VERBATIM)
    add_custom_target(win32_holder ALL DEPENDS ${SETBYTE_WIN32_HOLDER})
    add_test(NAME e2e_win32
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_wine.py ${SETBYTE_WIN32_EXE}
              ${SETBYTE_WIN32_HOLDER})
    add_test(NAME win32_imports
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/imports_win32.py ${SETBYTE_WIN32_EXE})
    setbyte_python_importing(SETBYTE_PEFILE_PYTHON pefile)
    if(SETBYTE_PEFILE_PYTHON)
      add_test(NAME win32_resources
        COMMAND ${SETBYTE_PEFILE_PYTHON} ${SETBYTE_E2E_DIR}/resources_win32.py ${SETBYTE_WIN32_EXE}
                ${PROJECT_VERSION} ${PROJECT_DESCRIPTION} ${PROJECT_SOURCE_DIR}/LICENSE
        ${CMAKE_COMMAND} ${CMAKE_CURRENT_LIST_DIR} ${SETBYTE_WIN32_CXX})
    else()
      setbyte_missing(win32_resources "a python3 that can import pefile")
    endif()
  elseif(SETBYTE_WIN32_MISSING)
    foreach(test e2e_win32 win32_imports win32_resources)
      setbyte_missing(${test} ${SETBYTE_WIN32_MISSING})
    endforeach()
  endif()
endif()
setbyte_kind(e2e e2e_win32)
# What the program is built of, read from its file.
setbyte_kind(lint win32_imports win32_resources)
setbyte_forget(test)
