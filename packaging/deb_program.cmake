# Run by CPack for the package of another processor's program (cmake/deb_cross.cmake): puts that
# program in the staging folder in place of the host's.
configure_file(${CPACK_SETBYTE_PROGRAM}
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SETBYTE_BINDIR}/setbyte
  COPYONLY)
