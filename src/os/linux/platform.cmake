# SPDX-License-Identifier: MIT
# Builds the Linux program without the C library, in a sub-build of its own (CMakeLists.txt
# here) for each processor it is written for (a folder in arch/, whose arch.cmake says what the
# build knows of it): for the host's processor as build/setbyte when the target is Linux and the
# compiler can make it, and for each other one as build/linux-<processor>/setbyte when Debian's
# cross compiler for it is there. SETBYTE_LINUX_EXE is the host processor's program, or "" when
# it is not built, and SETBYTE_LINUX_HOST_ARCH that processor; SETBYTE_LINUX_CROSS lists the other
# processors built, SETBYTE_LINUX_EXE_<processor> each one's program, SETBYTE_LINUX_CXX_<processor>
# the compiler of each processor built; SETBYTE_LINUX_UNBUILT lists those this host lacks a tool
# for, SETBYTE_LINUX_MISSING_<processor> that tool. For every processor written for, built here
# or not (each the guides name as one with a program without the C library),
# SETBYTE_LINUX_DEB_<processor> is its Debian architecture and SETBYTE_LINUX_EMULATOR_<processor>
# its emulator, SETBYTE_LINUX_EMULATOR_FLAGS_<processor> the emulator's options for it (the
# processor it emulates, where the folder names one); SETBYTE_QEMU_<processor> is the emulator
# found here, and SETBYTE_LINUX_NATIVE_<processor> is true for another processor's program that
# the host's kernel runs itself; for another processor's program,
# SETBYTE_LINUX_KERNEL_<processor> says how its kernel boots, and SETBYTE_QEMU_SYSTEM_<processor>
# is the qemu-system found here that boots it (setbyte_linux_kernel()).
include(${PROJECT_SOURCE_DIR}/cmake/sub_build.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/probe.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/arch_folder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/boot_kernel.cmake)

set(SETBYTE_LINUX_EXE "")
set(SETBYTE_LINUX_CROSS "")
set(SETBYTE_LINUX_UNBUILT "")
set(SETBYTE_LINUX_HOST_ARCH "")
set(declared "")
file(GLOB arches LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_LIST_DIR}/arch
     ${CMAKE_CURRENT_LIST_DIR}/arch/*)
list(SORT arches)
foreach(arch ${arches})
  setbyte_linux_arch(${arch})
  set(SETBYTE_LINUX_DEB_${arch} ${SETBYTE_LINUX_ARCH_DEB})
  set(SETBYTE_LINUX_EMULATOR_${arch} ${SETBYTE_LINUX_ARCH_EMULATOR})
  # An emulator runs the oldest processor the folder says its program is for, where it names
  # one, so that an instruction that processor lacks fails the tests.
  set(SETBYTE_LINUX_EMULATOR_FLAGS_${arch} "")
  if(SETBYTE_LINUX_ARCH_EMULATOR_CPU)
    set(SETBYTE_LINUX_EMULATOR_FLAGS_${arch} -cpu ${SETBYTE_LINUX_ARCH_EMULATOR_CPU})
  endif()
  set(binary_dir ${PROJECT_BINARY_DIR}/linux-${arch})
  set(host FALSE)
  if(CMAKE_SYSTEM_PROCESSOR IN_LIST SETBYTE_LINUX_ARCH_PROCESSORS)
    set(host TRUE)
    set(SETBYTE_LINUX_HOST_ARCH ${arch})
    set(compiler ${CMAKE_CXX_COMPILER})
    set(output_dir ${PROJECT_BINARY_DIR})
  else()
    set(cross ${SETBYTE_LINUX_ARCH_TRIPLE}-g++)
    find_program(SETBYTE_LINUX_${arch}_CXX NAMES ${cross}
                 DOC "The cross compiler of the ${arch} Linux program without the C library")
    set(compiler ${SETBYTE_LINUX_${arch}_CXX})
    set(output_dir ${binary_dir})
  endif()
  set(exe ${output_dir}/setbyte)
  set(reason "")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(reason "the system is ${CMAKE_SYSTEM_NAME}, not Linux")
  elseif(NOT compiler)
    set(reason "no ${cross} found")
    set(SETBYTE_LINUX_MISSING_${arch} ${cross})
  else()
    # A freestanding static program that only exits, through the processor's own gate, with
    # the processor's own flags; the gate finds the shared headers as in the sub-build.
    string(CONCAT source
           "#if !defined(${SETBYTE_LINUX_ARCH_MACRO}) || !defined(__linux__)\n#error\n#endif\n"
           "#include \"gate.hpp\"\n"
           "namespace k = setbyte::kernel;\n"
           "extern \"C\" void _start() { k::syscall(k::Call::exit_group); }\n")
    separate_arguments(flags UNIX_COMMAND "${SETBYTE_LINUX_ARCH_CXX_FLAGS}")
    setbyte_probe(builds linux-${arch} ${compiler} "${source}" -std=c++17 ${flags}
                  -I${PROJECT_SOURCE_DIR}/src -I${CMAKE_CURRENT_LIST_DIR}/arch/${arch}
                  -ffreestanding -fno-pic -fno-pie -nostdlib -static)
    if(NOT builds)
      set(reason "${compiler} cannot build a static freestanding ${arch} Linux program")
      if(NOT host)
        set(SETBYTE_LINUX_MISSING_${arch} "${cross} able to build a static freestanding program")
      endif()
    endif()
  endif()
  if(reason)
    message(STATUS "Linux ${arch} program without the C library not built: ${reason}")
    if(SETBYTE_LINUX_MISSING_${arch})
      list(APPEND SETBYTE_LINUX_UNBUILT ${arch})
    endif()
  else()
    set(SETBYTE_LINUX_CXX_${arch} ${compiler})
    setbyte_sub_build(setbyte_linux_${arch} ${CMAKE_CURRENT_LIST_DIR}
                      ${binary_dir} ${compiler}
      CMAKE_CACHE_ARGS -DSETBYTE_OUTPUT_DIR:PATH=${output_dir} -DSETBYTE_LINUX_ARCH:STRING=${arch}
      BUILD_BYPRODUCTS ${exe})
    if(host)
      set(SETBYTE_LINUX_EXE ${exe})
      list(APPEND declared INSTALLS ${exe} ${arch} STATIC)
    else()
      list(APPEND SETBYTE_LINUX_CROSS ${arch})
      set(SETBYTE_LINUX_EXE_${arch} ${exe})
      find_program(SETBYTE_QEMU_${arch} ${SETBYTE_LINUX_ARCH_EMULATOR}
                   DOC "The emulator that runs the ${arch} Linux programs in the tests")
      # The host's kernel may run the program itself, as x86-64's runs i386's: the tests then
      # run it so, and its files are opened as its flags say, where qemu-user opens every file
      # as large. A program binfmt_misc hands to qemu-user is not the kernel's to run.
      set(SETBYTE_LINUX_NATIVE_${arch} FALSE)
      if(NOT EXISTS /proc/sys/fs/binfmt_misc/${SETBYTE_LINUX_ARCH_EMULATOR})
        execute_process(COMMAND ${PROJECT_BINARY_DIR}/linux-${arch}-probe.elf
                        RESULT_VARIABLE ran OUTPUT_QUIET ERROR_QUIET)
        if(ran STREQUAL "0")
          set(SETBYTE_LINUX_NATIVE_${arch} TRUE)
          message(STATUS "Linux ${arch} program run by the host's kernel in the tests")
        endif()
      endif()
      setbyte_linux_kernel(${arch})
      list(APPEND declared DEBS ${SETBYTE_LINUX_ARCH_DEB} ${exe} ${arch})
    endif()
  endif()
  # The host's is built by the host build's compiler, so not the same in every build folder;
  # another processor's is built by its cross compiler alone, and runs here under its emulator.
  set(same PATH ${exe})
  if(NOT host)
    set(same SAME_IN_EVERY_BUILD ${exe} EMULATOR ${SETBYTE_LINUX_ARCH_EMULATOR}
             ${SETBYTE_LINUX_EMULATOR_FLAGS_${arch}})
  endif()
  list(APPEND declared PROGRAM linux-${arch} ${same}
    LINT_SOURCES start.cpp handle.cpp arch/${arch}/entry.cpp
    LINT_FLAGS --target=${SETBYTE_LINUX_ARCH_TRIPLE} -ffreestanding
               -Isrc/os/linux/arch/${arch})
endforeach()
# The host's program is the one cmake --install puts in place, where it is built; each other
# processor's has a Debian package of its own.
setbyte_platform(linux ${declared} WITHOUT_C_LIBRARY ${arches} TESTS tests.cmake)
setbyte_forget(arches declared arch binary_dir builds compiler cross exe flags host output_dir
               ran reason same source)
