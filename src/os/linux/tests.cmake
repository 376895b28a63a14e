# SPDX-License-Identifier: MIT
# The tests of the Linux program without the C library: its backend through the POSIX backend's
# checks, the case table and the whole run's call trace; the programs for other processors,
# the table and the trace under the emulator of each, or a failing test for each the host lacks
# the cross compiler for; each program's size budget at its boundary, and its copy of the
# kernel's interface against the kernel's headers; and the Debian package of each other
# processor's program, unpacked and run under its emulator.
if(SETBYTE_LINUX_EXE)
  if(GTest_FOUND)
    setbyte_gtest(linux_handle_tests ${SETBYTE_UNIT_DIR}/posix_handle_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/handle.cpp TEST_PREFIX Linux)
    target_include_directories(linux_handle_tests PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/arch/${SETBYTE_LINUX_HOST_ARCH})
  endif()
  if(Python3_Interpreter_FOUND)
    add_test(NAME e2e_linux
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_native.py ${SETBYTE_LINUX_EXE})
    add_test(NAME e2e_linux_trace
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/trace_native.py --whole-run
              ${SETBYTE_LINUX_EXE})
    setbyte_kind(e2e e2e_linux e2e_linux_trace)
  endif()
elseif(NOT SETBYTE_LINUX_HOST_ARCH OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  setbyte_unrunnable(e2e_linux
    "no program without the C library for ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}" SKIP)
  setbyte_kind(e2e e2e_linux)
endif()
foreach(arch ${SETBYTE_LINUX_CROSS})
  set(emulator ${SETBYTE_LINUX_EMULATOR_${arch}})
  set(deb ${SETBYTE_LINUX_DEB_${arch}})
  # A program the host's kernel runs is run by it, and traced by strace; any other under its
  # emulator, as the processor the folder names where it names one, which traces it.
  set(through ${SETBYTE_QEMU_${arch}} ${SETBYTE_LINUX_EMULATOR_FLAGS_${arch}})
  set(trace_through --emulator ${through})
  if(SETBYTE_LINUX_NATIVE_${arch})
    set(through "")
    set(trace_through "")
  endif()
  if(NOT SETBYTE_LINUX_NATIVE_${arch} AND NOT SETBYTE_QEMU_${arch})
    setbyte_missing(e2e_linux_${arch} "${emulator} (qemu-user)")
    setbyte_missing(package_deb_${deb} "${emulator} (qemu-user)")
  elseif(Python3_Interpreter_FOUND)
    add_test(NAME e2e_linux_${arch}
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/run_native.py
      ${through} ${SETBYTE_LINUX_EXE_${arch}})
    add_test(NAME e2e_linux_${arch}_trace
      COMMAND Python3::Interpreter ${SETBYTE_E2E_DIR}/trace_native.py --whole-run
              ${trace_through} ${SETBYTE_LINUX_EXE_${arch}})
    add_test(NAME package_deb_${deb} COMMAND Python3::Interpreter
      ${PROJECT_SOURCE_DIR}/tests/package/deb_test.py ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}
      ${PROJECT_VERSION} ${deb} ${SETBYTE_DEB_CONFIG_${deb}} ${through})
    set_tests_properties(package_deb_${deb} PROPERTIES FIXTURES_REQUIRED dist
                         RESOURCE_LOCK build_folder ENVIRONMENT SETBYTE_PROCESSOR=${arch})
  endif()
  setbyte_kind(e2e e2e_linux_${arch} e2e_linux_${arch}_trace)
  setbyte_kind(package package_deb_${deb})
endforeach()
# Each other processor's program on that processor's own Debian kernel, booted under
# qemu-system, where files are opened as a program's flags say: every processor's at once, in
# one test, but those the host's kernel runs. The kernels are kept in the build folder.
set(boots "")
set(lacking "")
foreach(arch ${SETBYTE_LINUX_CROSS})
  if(SETBYTE_LINUX_NATIVE_${arch})
    continue()
  elseif(NOT SETBYTE_LINUX_KERNEL_${arch})
    list(APPEND boots --processor ${arch} lacks=${CMAKE_CURRENT_LIST_DIR}/arch/${arch}/kernel.cmake)
  elseif(NOT SETBYTE_QEMU_SYSTEM_${arch})
    list(APPEND lacking "${SETBYTE_LINUX_KERNEL_QEMU_${arch}} (qemu-system)")
  else()
    list(APPEND boots --processor ${arch} program=${SETBYTE_LINUX_EXE_${arch}}
         cxx=${SETBYTE_LINUX_CXX_${arch}} ${SETBYTE_LINUX_KERNEL_${arch}}
         qemu=${SETBYTE_QEMU_SYSTEM_${arch}})
  endif()
endforeach()
if(lacking)
  list(REMOVE_DUPLICATES lacking)
  list(JOIN lacking ", " lacking)
  setbyte_missing(kernel_linux "${lacking}")
elseif(boots AND Python3_Interpreter_FOUND)
  add_test(NAME kernel_linux COMMAND Python3::Interpreter
    ${PROJECT_SOURCE_DIR}/tests/kernel/run_kernel.py ${PROJECT_BINARY_DIR}/kernels ${boots})
endif()
setbyte_kind(kernel kernel_linux)
foreach(arch ${SETBYTE_LINUX_UNBUILT})
  setbyte_missing(e2e_linux_${arch} ${SETBYTE_LINUX_MISSING_${arch}})
  setbyte_missing(package_deb_${SETBYTE_LINUX_DEB_${arch}} ${SETBYTE_LINUX_MISSING_${arch}})
  setbyte_kind(e2e e2e_linux_${arch})
  setbyte_kind(package package_deb_${SETBYTE_LINUX_DEB_${arch}})
endforeach()
if(SETBYTE_LINUX_EXE)
  set(SETBYTE_LINUX_EXE_${SETBYTE_LINUX_HOST_ARCH} ${SETBYTE_LINUX_EXE})
endif()
foreach(arch ${SETBYTE_LINUX_CROSS} ${SETBYTE_LINUX_HOST_ARCH})
  set(exe ${SETBYTE_LINUX_EXE_${arch}})
  if(NOT exe)
    continue()
  endif()
  add_test(NAME size_budget_linux_${arch} COMMAND ${CMAKE_COMMAND} -DPROGRAM=${exe}
    -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR} -DTOOLCHAIN=${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake
    -DCOMPILER=${SETBYTE_LINUX_CXX_${arch}} -DDEFINES=-DSETBYTE_LINUX_ARCH=${arch}
    -DBINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}/size_budget_linux_${arch}
    -DGENERATOR=${CMAKE_GENERATOR} -P ${PROJECT_SOURCE_DIR}/tests/size_budget/program.cmake)
  # The gate and the shared values against the kernel's own headers for the processor, which
  # its compiler finds: a mistyped number or a misread layout fails to compile.
  add_test(NAME linux_kernel_values_${arch} COMMAND ${SETBYTE_LINUX_CXX_${arch}} -std=c++17
    -fsyntax-only -ffreestanding -I${PROJECT_SOURCE_DIR}/src
    -I${CMAKE_CURRENT_LIST_DIR}/arch/${arch}
    ${SETBYTE_UNIT_DIR}/linux_kernel_values.cpp)
  setbyte_kind(lint size_budget_linux_${arch} linux_kernel_values_${arch})
endforeach()
# An edit to the host processor's flags reaches a build folder made before it, at its next
# build, as it reaches a fresh one.
if(SETBYTE_LINUX_EXE)
  set(arch ${SETBYTE_LINUX_HOST_ARCH})
  setbyte_sub_build_edit(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/toolchain.cmake COMPILER ${SETBYTE_LINUX_CXX_${arch}}
    DEFINES -DSETBYTE_LINUX_ARCH=${arch} PROGRAM setbyte
    FILE ${CMAKE_CURRENT_LIST_DIR}/arch/${arch}/arch.cmake
    COMPILE "SETBYTE_LINUX_ARCH_CXX_FLAGS -fno-inline"
    LINK "SETBYTE_LINUX_ARCH_LINKER_FLAGS -Wl,-z,max-page-size=0x2000")
endif()
setbyte_forget(arch boots deb emulator exe lacking through trace_through)
