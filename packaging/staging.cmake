# SPDX-License-Identifier: MIT
# Run by CPack once the install rules have filled its staging folder: sets the time stamp the
# package gets, compresses the manual page, adds what only the Debian package holds (in place of
# the LICENSE the install rules put there), and gives every folder and file the mode the package
# gives it, whatever the builder's umask.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_SETBYTE_DOCDIR})
set(page ${usr}/${CPACK_SETBYTE_MANDIR}/man1/setbyte.1)

# CPack and rpmbuild, which it runs after this, take the time of every file from here: the
# time stamp the build was configured with, whatever the environment cpack runs in.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SETBYTE_EPOCH})

# Compresses FILE in place with gzip -n, which keeps the name and time out of its header, so
# that the same input gives the same bytes. Debian, Fedora and openSUSE all want manual pages
# so; the RPM keeps it as made here, whatever the host's brp-compress does (package.cmake).
function(compress file)
  execute_process(COMMAND gzip -n -9f ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip -n -9 ${file} failed: ${result}")
  endif()
endfunction()

compress(${page})
if(CPACK_GENERATOR STREQUAL "DEB")
  # Debian keeps the licence in the copyright file alone; the RPM keeps LICENSE as its licence.
  file(REMOVE ${doc}/LICENSE)
  file(COPY ${CPACK_SETBYTE_DEB_FILES}/copyright ${CPACK_SETBYTE_DEB_FILES}/changelog
       DESTINATION ${doc})
  compress(${doc}/changelog)
  if(CPACK_SETBYTE_LINTIAN_OVERRIDES)
    file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
    configure_file(${CPACK_SETBYTE_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/setbyte
                   COPYONLY)
  endif()
endif()

# Every folder 0755, every file 0644, or 0755 if it may be run: the folders the install rules
# make and those made here follow the umask, and a file copied keeps its source's mode.
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chmod -R ${CPACK_TEMPORARY_INSTALL_DIRECTORY} failed: ${result}")
endif()
