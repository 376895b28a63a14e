# SPDX-License-Identifier: MIT
# Run by CPack for the package of another processor's program (cmake/deb_cross.cmake): puts that
# program, named setbyte like the host's, and the guide that names it in the staging folder in
# their places, with the modes the install rules give them whatever the umask.
file(COPY ${CPACK_SETBYTE_PROGRAM}
  DESTINATION ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SETBYTE_BINDIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
# file(COPY) leaves alone a file of the same time stamp, as the host's guide may have.
set(doc ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SETBYTE_DOCDIR})
file(REMOVE ${doc}/README)
file(COPY ${CPACK_SETBYTE_GUIDE} DESTINATION ${doc}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
