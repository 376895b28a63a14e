# SPDX-License-Identifier: MIT
# The Debian package of each program a platform folder declares one for (DEBS, in
# cmake/platform.cmake), such as arm64 for build/linux-aarch64/setbyte: the host's package
# with that program and the guide that names it in place of the host's, made by
# `cmake --build build --target deb_<arch>` (`cpack --config CPackConfig-<arch>.cmake` in the
# build folder) as setbyte_<version>_<arch>.deb, and published in the release.
# SETBYTE_DEB_CROSS lists the Debian architectures; SETBYTE_DEB_CONFIG_<arch> is each one's
# CPack configuration, SETBYTE_DEB_<arch> its package.
set(SETBYTE_DEB_CROSS "")
set(debs "")
setbyte_without_c_library(freestanding)
setbyte_platforms(platforms)
foreach(platform ${platforms})
  setbyte_platform_get(declared ${platform} DEBS)
  list(APPEND debs ${declared})
endforeach()
while(debs)
  list(POP_FRONT debs arch exe processor)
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
    "set(CPACK_SETBYTE_PROGRAM \"${exe}\")\n"
    "set(CPACK_SETBYTE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")\n"
    "list(PREPEND CPACK_PRE_BUILD_SCRIPTS \"${PROJECT_SOURCE_DIR}/packaging/deb_program.cmake\")\n")
  # Its guide says which program it holds.
  set(guide ${PROJECT_BINARY_DIR}/packaging/linux-${processor}/README)
  setbyte_guide_program(program ${processor} TRUE ${freestanding})
  setbyte_guide(packaging/guide-posix.txt.in ${guide} status LF PROGRAM "${program}")
  file(APPEND ${SETBYTE_DEB_CONFIG_${arch}} "set(CPACK_SETBYTE_GUIDE \"${guide}\")\n")
  set(SETBYTE_DEB_${arch} ${PROJECT_BINARY_DIR}/setbyte_${PROJECT_VERSION}_${arch}.deb)
  # The install rules cpack runs take the host's programs too.
  setbyte_cpack_target(deb_${arch} DEB ${SETBYTE_DEB_${arch}}
                       --config ${SETBYTE_DEB_CONFIG_${arch}})
  list(APPEND SETBYTE_DEB_CROSS ${arch})
endwhile()
setbyte_forget(debs declared freestanding platforms guide program arch exe processor platform)
