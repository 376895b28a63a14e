# Builds the Windows console program in a sub-build of its own (CMakeLists.txt here), when the
# MinGW-w64 cross compiler is installed.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)

set(SETBYTE_WIN_EXE "")
find_program(SETBYTE_WIN_CXX NAMES x86_64-w64-mingw32-g++)
if(NOT SETBYTE_WIN_CXX)
  message(STATUS "Windows program not built: no x86_64-w64-mingw32-g++ found")
else()
  setbyte_sub_build(setbyte_win ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/win
                    ${SETBYTE_WIN_CXX})
  set(SETBYTE_WIN_EXE ${PROJECT_BINARY_DIR}/win/setbyte.exe)
endif()
