# SPDX-License-Identifier: MIT
# Run by CPack once it has made a package: the Debian package's own members (debian-binary
# and its two tar files) carry the modes their files had, which follow the builder's umask, so
# they get the mode the package gives its plain files.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(package ${CPACK_PACKAGE_FILES})
    execute_process(COMMAND ${CPACK_SETBYTE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/ar_modes.py
                            ${package} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "ar_modes.py ${package} failed: ${result}")
    endif()
  endforeach()
endif()
