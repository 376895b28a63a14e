# SPDX-License-Identifier: MIT
# Run by CPack for the package of another processor's program (cmake/deb_cross.cmake): puts that
# program, named setbyte like the host's, in the staging folder in its place, with the mode
# the install rules give a program whatever the umask.
file(COPY ${CPACK_SETBYTE_PROGRAM}
  DESTINATION ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SETBYTE_BINDIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
