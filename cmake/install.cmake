# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the program as bin/setbyte, its manual page,
# and the user's guide (as README) and LICENSE in the documentation folder.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/guide.cmake)

# The program with no C library where the host builds it, otherwise the C-library one, and
# the processor it is for.
if(SETBYTE_LINUX_EXE)
  set(SETBYTE_INSTALLED_EXE ${SETBYTE_LINUX_EXE})
  set(SETBYTE_INSTALLED_PROCESSOR ${SETBYTE_LINUX_HOST_ARCH})
elseif(TARGET setbyte-posix)
  set(SETBYTE_INSTALLED_EXE $<TARGET_FILE:setbyte-posix>)
  set(SETBYTE_INSTALLED_PROCESSOR ${CMAKE_SYSTEM_PROCESSOR})
else()
  message(FATAL_ERROR "No program to install: leave out (SETBYTE_WITHOUT) posix or linux, "
                      "not both")
endif()
install(PROGRAMS ${SETBYTE_INSTALLED_EXE} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME setbyte)
# install(PROGRAMS) leaves stripping to us: `cmake --install --strip` and CPack ask for it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setbyte\"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR \"strip failed: \${result}\")
    endif()
  endif()")

configure_file(packaging/setbyte.1.in setbyte.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/setbyte.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The guide says which program this is.
setbyte_guide_program(program ${SETBYTE_INSTALLED_PROCESSOR} "${SETBYTE_LINUX_EXE}"
                      ${SETBYTE_LINUX_PROCESSORS})
setbyte_guide(packaging/guide-posix.txt.in packaging/posix/README status LF
              PROGRAM "${program}")
install(FILES ${PROJECT_BINARY_DIR}/packaging/posix/README LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
