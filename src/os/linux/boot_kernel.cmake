# SPDX-License-Identifier: MIT
# setbyte_linux_kernel(), which reads what a processor folder's kernel.cmake says of booting the
# processor's own Debian kernel under qemu-system, for the kernel test.

# The words the kernel test (tests/kernel/run_kernel.py) takes of processor ARCH's kernel, as its
# folder's kernel.cmake says how it boots, in SETBYTE_LINUX_KERNEL_<processor>, the qemu-system
# program it names in SETBYTE_LINUX_KERNEL_QEMU_<processor> and the one found here in
# SETBYTE_QEMU_SYSTEM_<processor>. A folder without the file has none; a setting the file
# lacks, or a packages file that checks for no such qemu-system, is refused in one line naming it.
function(setbyte_linux_kernel arch)
  set(file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arch/${arch}/kernel.cmake)
  if(NOT EXISTS ${file})
    return()
  endif()
  include(${file})
  set(words "")
  foreach(key SUITE PACKAGE IMAGE QEMU MACHINE CPU CONSOLE)
    if("${SETBYTE_LINUX_KERNEL_${key}}" STREQUAL "")
      message(FATAL_ERROR " src/os/linux/arch/${arch}/kernel.cmake sets no SETBYTE_LINUX_KERNEL_${key}")
    endif()
    if(NOT key STREQUAL "QEMU")
      string(TOLOWER ${key} name)
      list(APPEND words ${name}=${SETBYTE_LINUX_KERNEL_${key}})
    endif()
  endforeach()
  # The kernel comes from the processor's own Debian architecture unless the file names another
  # whose kernel runs its programs.
  if(NOT DEFINED SETBYTE_LINUX_KERNEL_ARCH)
    set(SETBYTE_LINUX_KERNEL_ARCH ${SETBYTE_LINUX_ARCH_DEB})
  endif()
  list(APPEND words deb=${SETBYTE_LINUX_KERNEL_ARCH})
  if(SETBYTE_LINUX_KERNEL_BIOS)
    list(APPEND words bios=${SETBYTE_LINUX_KERNEL_BIOS})
  endif()
  # The tool the test says scripts/test installs is one the packages file names.
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/arch/${arch}/packages lines REGEX "^[^#]")
  if(NOT lines MATCHES "command -v ${SETBYTE_LINUX_KERNEL_QEMU}( |;|$)")
    message(FATAL_ERROR
            " src/os/linux/arch/${arch}/packages checks for no ${SETBYTE_LINUX_KERNEL_QEMU}")
  endif()
  set(SETBYTE_LINUX_KERNEL_${arch} ${words} PARENT_SCOPE)
  set(SETBYTE_LINUX_KERNEL_QEMU_${arch} ${SETBYTE_LINUX_KERNEL_QEMU} PARENT_SCOPE)
  find_program(SETBYTE_QEMU_SYSTEM_${arch} ${SETBYTE_LINUX_KERNEL_QEMU}
               DOC "The qemu-system program that boots the ${arch} kernel in the kernel test")
endfunction()
