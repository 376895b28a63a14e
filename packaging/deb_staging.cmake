# Run by CPack once the install rules have filled its staging folder: adds what only the
# Debian package holds and compresses what Debian wants compressed.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_SETBYTE_DOCDIR})

function(gzip_n file)
  # -n keeps the name and time out of the header, so the same input gives the same bytes.
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${file} failed: ${result}")
  endif()
endfunction()

gzip_n(${usr}/${CPACK_SETBYTE_MANDIR}/man1/setbyte.1)
file(COPY ${CPACK_SETBYTE_DEB_FILES}/copyright ${CPACK_SETBYTE_DEB_FILES}/changelog
     DESTINATION ${doc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
gzip_n(${doc}/changelog)
if(CPACK_SETBYTE_LINTIAN_OVERRIDES)
  file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
  configure_file(${CPACK_SETBYTE_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/setbyte
                 COPYONLY)
endif()
