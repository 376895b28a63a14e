# Builds the x86-64 Linux program without the C library as build/setbyte, in a sub-build of its
# own (CMakeLists.txt here), when the target is x86-64 Linux and the compiler can make it.
# SETBYTE_LINUX_EXE is its path, or "" when it is not built.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/probe.cmake)

set(SETBYTE_LINUX_EXE "")
set(reason "")
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(reason "the system is ${CMAKE_SYSTEM_NAME}, not Linux")
elseif(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(reason "the processor is ${CMAKE_SYSTEM_PROCESSOR}, not x86-64")
else()
  string(CONCAT source "#if !defined(__x86_64__) || !defined(__linux__)\n#error\n#endif\n"
         "extern \"C\" void _start() { asm volatile(\"syscall\" : : \"a\"(231), \"D\"(0)); }\n")
  setbyte_probe(builds linux ${CMAKE_CXX_COMPILER} "${source}"
                -m64 -ffreestanding -fno-pic -fno-pie -nostdlib -static)
  if(NOT builds)
    set(reason "${CMAKE_CXX_COMPILER} cannot build a static freestanding x86-64 Linux program")
  endif()
endif()

if(reason)
  message(STATUS "Linux program without the C library not built: ${reason}")
else()
  set(SETBYTE_LINUX_EXE ${PROJECT_BINARY_DIR}/setbyte)
  setbyte_sub_build(setbyte_linux ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/linux
                    ${CMAKE_CXX_COMPILER}
    CMAKE_CACHE_ARGS -DSETBYTE_OUTPUT_DIR:PATH=${PROJECT_BINARY_DIR}
    BUILD_BYPRODUCTS ${SETBYTE_LINUX_EXE})
endif()
# Built by the host build's compiler, so not the same in every build folder.
setbyte_program(linux LINT_SOURCES start.cpp handle.cpp
  LINT_FLAGS --target=x86_64-linux-gnu -ffreestanding)
