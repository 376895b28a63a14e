# The packages: `cpack -G DEB` makes the Debian package from the install rules, and the dist
# target makes the FreeDOS package SETBYTE.ZIP and the Windows zip from the programs built.
set(SETBYTE_MAINTAINER "The setbyte developers <setbyte@example.org>")
set(SETBYTE_COPYRIGHT "2026 The setbyte developers")
set(staging ${PROJECT_BINARY_DIR}/packaging)

# The Debian package. What only it holds (the compressed manual page and changelog, the
# copyright file, lintian's overrides) deb_staging.cmake adds to CPack's staging folder.
file(READ LICENSE license)
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(SETBYTE_LICENSE_TEXT " ${license}")
configure_file(packaging/copyright.in ${staging}/deb/copyright @ONLY)
configure_file(packaging/changelog.in ${staging}/deb/changelog @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT ${SETBYTE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb_staging.cmake)
set(CPACK_SETBYTE_DEB_FILES ${staging}/deb)
set(CPACK_SETBYTE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_SETBYTE_MANDIR ${CMAKE_INSTALL_MANDIR})
if(SETBYTE_LINUX_EXE)
  set(CPACK_SETBYTE_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides)
endif()
include(CPack)

# The zips. Their text files are made here with DOS line ends; packaging/dist.cmake adds the
# programs and the sources and zips each folder. dist builds every program first.
get_property(programs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
set(dist_args -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAGING=${staging})
if(SETBYTE_DOS_COM)
  set(dos ${staging}/dos)
  configure_file(packaging/setbyte.lsm.in ${dos}/APPINFO/SETBYTE.LSM @ONLY NEWLINE_STYLE CRLF)
  configure_file(packaging/guide.txt.in ${dos}/DOC/SETBYTE/SETBYTE.TXT @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${dos}/DOC/SETBYTE/LICENSE.TXT @ONLY NEWLINE_STYLE CRLF)
  list(APPEND dist_args -DDOS_COM=${SETBYTE_DOS_COM} -DDOS_ZIP=${PROJECT_BINARY_DIR}/SETBYTE.ZIP)
endif()
if(SETBYTE_WIN_EXE)
  set(win ${staging}/win)
  configure_file(packaging/readme-win.txt.in ${win}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${win}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set(SETBYTE_WIN_ZIP ${PROJECT_BINARY_DIR}/setbyte-${PROJECT_VERSION}-win64.zip)
  list(APPEND dist_args -DWIN_EXE=${SETBYTE_WIN_EXE} -DWIN_ZIP=${SETBYTE_WIN_ZIP})
endif()
add_custom_target(dist COMMAND ${CMAKE_COMMAND} ${dist_args} -P ${PROJECT_SOURCE_DIR}/packaging/dist.cmake
  VERBATIM)
add_dependencies(dist ${programs})

# The Debian packages of the Linux programs for other processors.
include(cmake/deb_cross.cmake)
