# Builds the Windows console program in a sub-build of its own (CMakeLists.txt here), when the
# MinGW-w64 cross compiler is installed.
include(ExternalProject)

set(SETBYTE_WIN_EXE "")
find_program(SETBYTE_WIN_CXX NAMES x86_64-w64-mingw32-g++)
if(NOT SETBYTE_WIN_CXX)
  message(STATUS "Windows program not built: no x86_64-w64-mingw32-g++ found")
else()
  ExternalProject_Add(setbyte_win
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/win
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
               -DCMAKE_CXX_COMPILER=${SETBYTE_WIN_CXX}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE)
  set(SETBYTE_WIN_EXE ${PROJECT_BINARY_DIR}/win/setbyte.exe)
endif()
