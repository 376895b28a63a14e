# SPDX-License-Identifier: MIT
# The packages: `cpack -G DEB` and `cpack -G RPM` make the Debian and RPM packages from the
# install rules, and the dist target makes the zips the platform folders declare from the
# programs built. Each is also one file of the release (cmake/release.cmake).
# The programs' targets, which the package targets wait for.
get_property(SETBYTE_PROGRAM_TARGETS DIRECTORY ${PROJECT_SOURCE_DIR}
             PROPERTY BUILDSYSTEM_TARGETS)
include(${PROJECT_SOURCE_DIR}/cmake/guide.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/platform.cmake)

# Who publishes the packages, and whether the release target may (cmake/publisher.cmake).
include(${PROJECT_SOURCE_DIR}/cmake/publisher.cmake)
set(staging ${PROJECT_BINARY_DIR}/packaging)

# The time stamp of every file in every package and archive: SOURCE_DATE_EPOCH as the build
# folder's first configure finds it, kept in the cache as SETBYTE_SOURCE_DATE_EPOCH, and
# otherwise the release date's. No later configure reads the environment again, not even the
# one a build runs itself (after an edit of CHANGELOG.md, say), so that what the build makes
# never depends on the environment it is built in; -DSETBYTE_SOURCE_DATE_EPOCH=N changes it.
if(DEFINED CACHE{SETBYTE_SOURCE_DATE_EPOCH})
  set(name SETBYTE_SOURCE_DATE_EPOCH)
  set(from ${name})
  set(none "${name} is empty")
else()
  set(name SOURCE_DATE_EPOCH)
  set(from "SOURCE_DATE_EPOCH in the environment, kept as SETBYTE_SOURCE_DATE_EPOCH")
  set(none "SOURCE_DATE_EPOCH is not set")
endif()
set(SETBYTE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}" CACHE STRING "The packages' time \
stamp in seconds since 1970, SOURCE_DATE_EPOCH at the first configure (empty: the release date's)")
set(epoch "${SETBYTE_SOURCE_DATE_EPOCH}")
# A refused value is not kept: the next configure reads the environment again.
function(setbyte_refuse_epoch why)
  unset(SETBYTE_SOURCE_DATE_EPOCH CACHE)
  message(FATAL_ERROR "${name} is ${why}")
endfunction()
if(NOT epoch STREQUAL "")
  if(NOT epoch MATCHES "^[0-9]+$")
    setbyte_refuse_epoch("'${epoch}', not seconds since 1970")
  endif()
  # A zip keeps a time in steps of two seconds, from 1980 on: every member of every archive
  # gets the same time only if it is one of those.
  math(EXPR SETBYTE_EPOCH "${epoch} / 2 * 2")
  set(zip_epoch_start 315532800)
  if(SETBYTE_EPOCH LESS zip_epoch_start)
    setbyte_refuse_epoch("${epoch}, before 1980, which a zip can't hold")
  endif()
  if(NOT SETBYTE_EPOCH EQUAL epoch)
    string(APPEND from ", ${epoch} made even, as a zip keeps time in steps of 2 s")
  endif()
else()
  set(SETBYTE_EPOCH ${SETBYTE_RELEASE_EPOCH})
  set(from "midnight UTC of SETBYTE_RELEASE_DATE ${SETBYTE_RELEASE_DATE}; ${none}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL ""
   AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "${SETBYTE_SOURCE_DATE_EPOCH}")
  string(APPEND from "; SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH} in the environment changes "
         "nothing, -DSETBYTE_SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH} does")
endif()
message(STATUS "Time stamp of the packages and archives: ${SETBYTE_EPOCH} (${from})")

include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)

# The target NAME runs `cpack -G GENERATOR ARGS...` in the build folder (packaging/cpack.cmake),
# once every program is built (the install rules cpack runs take them), and publishes the
# package FILE in the release. The install step of cpack builds in the build folder, so that two
# at once would collide: the cpack targets run one after another, each once the one declared
# before it is done, whatever -j. It builds nothing with Make, as each target depends on what
# it packs; Ninja's still builds every target.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
function(setbyte_cpack_target name generator file)
  set(args -G ${generator} ${ARGN})
  add_custom_target(${name}
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${PROJECT_BINARY_DIR}
            -DFILE=${file} "-DARGS=${args}" -P ${PROJECT_SOURCE_DIR}/packaging/cpack.cmake
    VERBATIM)
  add_dependencies(${name} ${SETBYTE_PROGRAM_TARGETS})
  get_property(before GLOBAL PROPERTY SETBYTE_CPACK_TARGETS)
  if(before)
    list(GET before -1 before)
    add_dependencies(${name} ${before})
  endif()
  set_property(GLOBAL APPEND PROPERTY SETBYTE_CPACK_TARGETS ${name})
  setbyte_release_file(${name} ${file})
endfunction()

# What the Debian and RPM packages both say of themselves.
set(CPACK_PACKAGE_CONTACT ${SETBYTE_MAINTAINER})
set(CPACK_PACKAGE_VENDOR ${SETBYTE_COPYRIGHT_HOLDER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
set(CPACK_STRIP_FILES ON)
# Directories as Debian and RPM want them whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# staging.cmake sets the time stamp and adds what only one kind of package holds; the Debian
# package's own members get fixed modes afterwards.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/fixed_modes.cmake)
set(CPACK_SETBYTE_EPOCH ${SETBYTE_EPOCH})
set(CPACK_SETBYTE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_SETBYTE_MANDIR ${CMAKE_INSTALL_MANDIR})

# The Debian package. What only it holds (the compressed changelog, the copyright file,
# lintian's overrides) staging.cmake adds to CPack's staging folder.
file(READ LICENSE license)
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(SETBYTE_LICENSE_TEXT " ${license}")
configure_file(packaging/copyright.in ${staging}/deb/copyright @ONLY)
# Both changelogs hold every entry of CHANGELOG.md.
setbyte_changelog(packaging/changelog.in ${staging}/deb/changelog "  * " "    ")

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SETBYTE_DEB_FILES ${staging}/deb)
# rpmlint's filters likewise: the static program's only where it is the one packed.
set(SETBYTE_RPMLINTRC ${staging}/rpm/rpmlintrc)
file(READ packaging/rpmlintrc SETBYTE_RPMLINTRC_TEXT)
if(SETBYTE_INSTALLED_STATIC)
  set(CPACK_SETBYTE_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides)
  file(READ packaging/rpmlintrc-static static_filters)
  string(APPEND SETBYTE_RPMLINTRC_TEXT "${static_filters}")
endif()
file(WRITE ${SETBYTE_RPMLINTRC} "${SETBYTE_RPMLINTRC_TEXT}")
setbyte_forget(SETBYTE_RPMLINTRC_TEXT static_filters)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             packaging/rpmlintrc packaging/rpmlintrc-static)
find_program(SETBYTE_DPKG dpkg DOC "dpkg, for the Debian package")
if(SETBYTE_DPKG)
  execute_process(COMMAND ${SETBYTE_DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(SETBYTE_DEB
      ${PROJECT_BINARY_DIR}/setbyte_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
  setbyte_cpack_target(deb DEB ${SETBYTE_DEB})
else()
  message(STATUS "The release leaves out the Debian package: no dpkg found")
endif()

# The RPM package: the same fields from the same places, a summary capitalized as RPM has it,
# and no standard folder owned (CPack leaves out /usr, /usr/share, /usr/share/doc and the like
# itself, but not the manual's folders).
string(SUBSTRING ${PROJECT_DESCRIPTION} 0 1 first)
string(SUBSTRING ${PROJECT_DESCRIPTION} 1 -1 rest)
string(TOUPPER ${first} first)
set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/File")
set(CPACK_RPM_PACKAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
# Installed where it was built for: rpm --prefix has nothing to move it to. CPack makes a
# relocatable RPM where either setting is on, and the first is on unless set; of the packages
# made here only the RPM reads them. (Its source RPM name, NAME-VERSION-RELEASE.src.rpm, is
# rpmbuild's: it records one in every package it builds, whatever the spec says, and rpm takes
# a package without one for a source package. No source RPM is published: the sources are the
# source archive.)
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1)
setbyte_changelog(packaging/rpm-changelog.in ${staging}/rpm/changelog "- " "  ")
set(CPACK_RPM_CHANGELOG_FILE ${staging}/rpm/changelog)
# LICENSE is the licence, which rpm installs even where it leaves documentation out.
set(CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/LICENSE")
# The packager from the maintainer, each \ and % in it escaped from rpm's macros; the build
# host and time from nowhere but the release (its files' times clamped to SOURCE_DATE_EPOCH,
# which staging.cmake sets), a payload compressed the same way by every rpmbuild, and the
# manual page as staging.cmake compressed it: the host's brp-compress would make it again with
# its own choice of compressor; and no /usr/lib/.build-id links, which a program with a build
# ID (the C-library one) would get.
string(REPLACE "\\" "\\\\" packager "${SETBYTE_MAINTAINER}")
string(REPLACE "%" "%%" packager "${packager}")
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${packager}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _binary_payload w9.gzdio
%define __brp_compress %{nil}
%define _build_id_links none")
find_program(SETBYTE_RPMBUILD rpmbuild DOC "rpmbuild, for the RPM package")
if(SETBYTE_RPMBUILD)
  set(SETBYTE_RPM ${PROJECT_BINARY_DIR}/setbyte-${PROJECT_VERSION}-1.${CMAKE_SYSTEM_PROCESSOR}.rpm)
  setbyte_cpack_target(rpm RPM ${SETBYTE_RPM})
else()
  message(STATUS "The release leaves out the RPM package: no rpmbuild found")
endif()
set(CPACK_SETBYTE_PYTHON ${Python3_EXECUTABLE})
# The values reach cpack as they are here: a maintainer's " or \ included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

# The zips the platform folders declare (cmake/platform.cmake), each from its staging folder:
# the guides and text files are made here with DOS line ends; packaging/dist.cmake adds the
# programs and the sources and zips each folder, as a file written here for each zip says. dist
# builds every program first.
set(zips "")
setbyte_platforms(platforms)
foreach(platform ${platforms})
  set(folder ${staging}/${platform})
  setbyte_platform_get(guide ${platform} GUIDE)
  set(members "")
  if(guide)
    list(POP_FRONT guide template member)
    setbyte_guide(${template} ${folder}/${member} ${guide})
    list(APPEND members ${member})
  endif()
  setbyte_platform_get(zip ${platform} ZIP)
  if(NOT zip)
    continue()
  elseif(NOT Python3_Interpreter_FOUND)
    message(STATUS "${zip} is not made: no python3 found")
    continue()
  endif()
  setbyte_platform_get(texts ${platform} ZIP_TEXTS)
  while(texts)
    list(POP_FRONT texts template member)
    configure_file(${template} ${folder}/${member} @ONLY NEWLINE_STYLE CRLF)
    list(APPEND members ${member})
  endwhile()
  setbyte_platform_get(copies ${platform} ZIP_COPY)
  set(pairs ${copies})
  while(pairs)
    list(POP_FRONT pairs file member)
    list(APPEND members ${member})
  endwhile()
  setbyte_platform_get(sources ${platform} ZIP_SOURCES)
  list(APPEND members ${sources})
  list(SORT members)
  set(description ${staging}/${platform}.zip.cmake)
  file(WRITE ${description}
    "# Written by cmake/package.cmake: what packaging/dist.cmake zips for ${platform}.\n"
    "set(zip \"${zip}\")\n"
    "set(folder \"${folder}\")\n"
    "set(copies \"${copies}\")\n"
    "set(sources \"${sources}\")\n"
    "set(members \"${members}\")\n")
  list(APPEND zips ${description})
  setbyte_release_file(dist ${zip})
endforeach()
add_custom_target(dist COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DPYTHON=${Python3_EXECUTABLE} -DEPOCH=${SETBYTE_EPOCH} "-DZIPS=${zips}"
  -P ${PROJECT_SOURCE_DIR}/packaging/dist.cmake
  VERBATIM)
add_dependencies(dist ${SETBYTE_PROGRAM_TARGETS})

# The Debian packages of the Linux programs for other processors.
include(cmake/deb_cross.cmake)
setbyte_forget(staging from copies description first folder guide members pairs platform platforms
               zip_epoch_start epoch name none rest sources template member file texts zip zips
               license packager)
