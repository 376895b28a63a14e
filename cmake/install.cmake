# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the program as bin/setbyte, its manual page,
# and the user's guide (as README) and LICENSE in the documentation folder.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/guide.cmake)

# The program a platform folder declares it installs (cmake/platform.cmake), and the processor
# it is for.
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)
setbyte_installed(SETBYTE_INSTALLED_EXE SETBYTE_INSTALLED_PROCESSOR SETBYTE_INSTALLED_STATIC)
if(NOT SETBYTE_INSTALLED_EXE)
  message(FATAL_ERROR "No program to install: leave out (SETBYTE_WITHOUT) posix or linux, "
                      "not both")
endif()
install(PROGRAMS ${SETBYTE_INSTALLED_EXE} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME setbyte)
# install(PROGRAMS) leaves stripping to us: `cmake --install --strip` and CPack ask for it. The
# compiler's notes in .comment go too, as Debian's dh_strip and rpmbuild's
# brp-strip-comment-note take them out of a distribution's programs (lintian notes one left);
# the program without a C library has none, its linker script discarding them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setbyte\"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR \"strip failed: \${result}\")
    endif()
  endif()")

configure_file(packaging/setbyte.1.in setbyte.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/setbyte.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The guide says which program this is.
setbyte_without_c_library(freestanding)
setbyte_guide_program(program ${SETBYTE_INSTALLED_PROCESSOR} ${SETBYTE_INSTALLED_STATIC}
                      ${freestanding})
setbyte_guide(packaging/guide-posix.txt.in packaging/posix/README status LF
              PROGRAM "${program}")
install(FILES ${PROJECT_BINARY_DIR}/packaging/posix/README LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# dir is GNUInstallDirs' own.
setbyte_forget(freestanding program dir)
