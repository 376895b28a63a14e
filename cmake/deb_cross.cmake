# SPDX-License-Identifier: MIT
# The Debian package of each other processor's Linux program without the C library (arm64 for
# build/aarch64/setbyte): the host's package with that program and the guide that names it in
# place of the host's, made by `cmake --build build --target deb_<arch>` (`cpack --config
# CPackConfig-<arch>.cmake` in the build folder) as setbyte_<version>_<arch>.deb, and published
# in the release.
# SETBYTE_DEB_CROSS lists the Debian architectures; SETBYTE_DEB_CONFIG_<arch> is each one's
# CPack configuration, SETBYTE_DEB_<arch> its package, SETBYTE_DEB_PROCESSOR_<arch> its processor.
set(SETBYTE_DEB_CROSS "")
foreach(processor ${SETBYTE_LINUX_CROSS})
  set(arch ${SETBYTE_LINUX_DEB_${processor}})
  set(SETBYTE_DEB_CONFIG_${arch} ${PROJECT_BINARY_DIR}/CPackConfig-${arch}.cmake)
  file(WRITE ${SETBYTE_DEB_CONFIG_${arch}}
    "# Written by cmake/deb_cross.cmake: the Debian package for ${arch}.\n"
    "include(\"${PROJECT_BINARY_DIR}/CPackConfig.cmake\")\n"
    "set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${arch})\n"
    "# A static program that links nothing: no libraries to depend on, none for dpkg to find.\n"
    "set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)\n"
    "set(CPACK_SETBYTE_LINTIAN_OVERRIDES \"${PROJECT_SOURCE_DIR}/packaging/lintian-overrides\")\n"
    "# Staged apart from the host's package.\n"
    "set(CPACK_TOPLEVEL_TAG Linux-${arch})\n"
    "# The program and its guide are put in place before anything else works on the staged files.\n"
    "set(CPACK_SETBYTE_PROGRAM \"${SETBYTE_LINUX_EXE_${processor}}\")\n"
    "set(CPACK_SETBYTE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")\n"
    "list(PREPEND CPACK_PRE_BUILD_SCRIPTS \"${PROJECT_SOURCE_DIR}/packaging/deb_program.cmake\")\n")
  # Its guide says which program it holds.
  set(guide ${PROJECT_BINARY_DIR}/packaging/linux-${processor}/README)
  setbyte_guide_program(program ${processor} TRUE ${SETBYTE_LINUX_PROCESSORS})
  setbyte_guide(packaging/guide-posix.txt.in ${guide} status LF PROGRAM "${program}")
  file(APPEND ${SETBYTE_DEB_CONFIG_${arch}} "set(CPACK_SETBYTE_GUIDE \"${guide}\")\n")
  set(SETBYTE_DEB_${arch} ${PROJECT_BINARY_DIR}/setbyte_${PROJECT_VERSION}_${arch}.deb)
  # The install rules cpack runs take the host's programs too.
  setbyte_cpack_target(deb_${arch} DEB ${SETBYTE_DEB_${arch}}
                       --config ${SETBYTE_DEB_CONFIG_${arch}})
  set(SETBYTE_DEB_PROCESSOR_${arch} ${processor})
  list(APPEND SETBYTE_DEB_CROSS ${arch})
endforeach()
