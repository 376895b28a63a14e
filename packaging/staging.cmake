# SPDX-License-Identifier: MIT
# Run by CPack once the install rules have filled its staging folder: sets the time stamp the
# package gets, compresses the manual page as each kind of package wants it, and adds what
# only the Debian package holds.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_SETBYTE_DOCDIR})
set(page ${usr}/${CPACK_SETBYTE_MANDIR}/man1/setbyte.1)

# CPack and rpmbuild, which it runs after this, take the time of every file from here.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SETBYTE_EPOCH})
endif()

# Compresses FILE in place with COMPRESSOR; gzip -n keeps the name and time out of its header,
# and bzip2 writes neither, so the same input gives the same bytes.
function(compress compressor file)
  execute_process(COMMAND ${compressor} -9f ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${compressor} -9 ${file} failed: ${result}")
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "RPM")
  # rpmlint's default is bzip2 for manual pages.
  compress(bzip2 ${page})
  return()
endif()

compress("gzip;-n" ${page})
file(COPY ${CPACK_SETBYTE_DEB_FILES}/copyright ${CPACK_SETBYTE_DEB_FILES}/changelog
     DESTINATION ${doc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress("gzip;-n" ${doc}/changelog)
if(CPACK_SETBYTE_LINTIAN_OVERRIDES)
  # file(INSTALL) makes its folders with the modes the install rules give theirs, whatever the
  # umask; it would also put DESTDIR, which CPack's install step leaves set, before the path.
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  set(destdir "$ENV{DESTDIR}")
  unset(ENV{DESTDIR})
  file(INSTALL ${CPACK_SETBYTE_LINTIAN_OVERRIDES} DESTINATION ${usr}/share/lintian/overrides
       RENAME setbyte PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       MESSAGE_NEVER)
  set(ENV{DESTDIR} "${destdir}")
endif()
