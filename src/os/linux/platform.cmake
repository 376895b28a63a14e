# Builds the Linux program without the C library, in a sub-build of its own (CMakeLists.txt
# here) for each processor it is written for (arch/): for the host's processor as
# build/setbyte when the target is Linux and the compiler can make it, and for each other one
# as build/<processor>/setbyte when Debian's cross compiler <processor>-linux-gnu-g++ is there.
# SETBYTE_LINUX_EXE is the host processor's program, or "" when it is not built, and
# SETBYTE_LINUX_HOST_ARCH that processor; SETBYTE_LINUX_CROSS lists the other processors built,
# SETBYTE_LINUX_EXE_<processor> each one's program.
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/probe.cmake)

# A freestanding static program that only exits, in each processor's own words.
set(probe_x86_64 "asm volatile(\"syscall\" : : \"a\"(231), \"D\"(0));")
set(probe_aarch64 "register long x8 asm(\"x8\") = 94; asm volatile(\"svc #0\" : : \"r\"(x8));")
set(machine_x86_64 __x86_64__)
set(machine_aarch64 __aarch64__)

set(SETBYTE_LINUX_EXE "")
set(SETBYTE_LINUX_CROSS "")
set(SETBYTE_LINUX_HOST_ARCH "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(SETBYTE_LINUX_HOST_ARCH x86_64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(SETBYTE_LINUX_HOST_ARCH aarch64)
endif()
foreach(arch x86_64 aarch64)
  set(host FALSE)
  if(arch STREQUAL SETBYTE_LINUX_HOST_ARCH)
    set(host TRUE)
    set(compiler ${CMAKE_CXX_COMPILER})
    set(output_dir ${PROJECT_BINARY_DIR})
  else()
    find_program(SETBYTE_LINUX_${arch}_CXX NAMES ${arch}-linux-gnu-g++)
    set(compiler ${SETBYTE_LINUX_${arch}_CXX})
    set(output_dir ${PROJECT_BINARY_DIR}/${arch})
  endif()
  set(exe ${output_dir}/setbyte)
  set(reason "")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(reason "the system is ${CMAKE_SYSTEM_NAME}, not Linux")
  elseif(NOT compiler)
    set(reason "no ${arch}-linux-gnu-g++ found")
  else()
    string(CONCAT source "#if !defined(${machine_${arch}}) || !defined(__linux__)\n#error\n#endif\n"
           "extern \"C\" void _start() { ${probe_${arch}} }\n")
    setbyte_probe(builds linux-${arch} ${compiler} "${source}"
                  -ffreestanding -fno-pic -fno-pie -nostdlib -static)
    if(NOT builds)
      set(reason "${compiler} cannot build a static freestanding ${arch} Linux program")
    endif()
  endif()
  if(reason)
    message(STATUS "Linux ${arch} program without the C library not built: ${reason}")
  else()
    setbyte_sub_build(setbyte_linux_${arch} ${CMAKE_CURRENT_LIST_DIR}
                      ${PROJECT_BINARY_DIR}/linux-${arch} ${compiler}
      CMAKE_CACHE_ARGS -DSETBYTE_OUTPUT_DIR:PATH=${output_dir} -DSETBYTE_LINUX_ARCH:STRING=${arch}
      BUILD_BYPRODUCTS ${exe})
    if(host)
      set(SETBYTE_LINUX_EXE ${exe})
    else()
      list(APPEND SETBYTE_LINUX_CROSS ${arch})
      set(SETBYTE_LINUX_EXE_${arch} ${exe})
    endif()
  endif()
  # The host's is built by the host build's compiler, so not the same in every build folder;
  # another processor's is built by its cross compiler alone.
  set(same "")
  if(NOT host)
    set(same SAME_IN_EVERY_BUILD ${exe})
  endif()
  setbyte_program(linux-${arch} ${same} LINT_SOURCES start.cpp handle.cpp arch/${arch}/entry.cpp
    LINT_FLAGS --target=${arch}-linux-gnu -ffreestanding -I${CMAKE_CURRENT_LIST_DIR}/arch/${arch})
endforeach()
