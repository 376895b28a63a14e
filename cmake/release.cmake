# SPDX-License-Identifier: MIT
# The release: `cmake --build build --target release` puts in build/release/ the files a release
# publishes, the source archive and every package the host can make, and SHA256SUMS over them,
# signed as SHA256SUMS.asc when SETBYTE_SIGNING_KEY names a key. It refuses while the packages
# would name the example maintainer or home page. A package is one setbyte_release_file() call
# beside the rules that make it.
set(SETBYTE_RELEASE_DIR ${PROJECT_BINARY_DIR}/release)
set(SETBYTE_SIGNING_KEY "" CACHE STRING
    "The GnuPG key that signs SHA256SUMS in the release (none: unsigned)")
set(sign "")
if(SETBYTE_SIGNING_KEY)
  find_program(SETBYTE_GPG gpg DOC "gpg, which signs SHA256SUMS in the release")
  if(NOT SETBYTE_GPG)
    message(FATAL_ERROR "SETBYTE_SIGNING_KEY is set, but there is no gpg to sign with")
  endif()
  set(sign -DGPG=${SETBYTE_GPG} -DKEY=${SETBYTE_SIGNING_KEY})
  message(STATUS "The release signs SHA256SUMS with the key ${SETBYTE_SIGNING_KEY}")
endif()
if(SETBYTE_PLACEHOLDERS)
  # Fails at once, before anything is built, in one line.
  add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -E echo "release: SETBYTE_MAINTAINER and SETBYTE_HOMEPAGE must be \
the publisher's, not the example.org placeholders: configure with -DSETBYTE_MAINTAINER='Name \
<address>' -DSETBYTE_HOMEPAGE=URL"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
else()
  add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -DDIR=${SETBYTE_RELEASE_DIR}
            "-DFILES=$<TARGET_PROPERTY:release,SETBYTE_RELEASE_FILES>" ${sign}
            -P ${PROJECT_SOURCE_DIR}/packaging/release.cmake
    VERBATIM)
endif()

# FILE, which TARGET makes, is published in the release.
function(setbyte_release_file target file)
  set_property(TARGET release APPEND PROPERTY SETBYTE_RELEASE_FILES ${file})
  if(NOT SETBYTE_PLACEHOLDERS)
    add_dependencies(release ${target})
  endif()
endfunction()

# The source archive: every tracked file under setbyte-<version>/, with the list of them, from
# which a tree unpacked from it makes the same archive and packages again (packaging/archive.py).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(SETBYTE_SOURCE_ARCHIVE ${PROJECT_BINARY_DIR}/setbyte-${PROJECT_VERSION}.tar.gz)
  add_custom_target(source_archive
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/archive.py
            --epoch ${SETBYTE_EPOCH} source ${PROJECT_SOURCE_DIR}
            ${SETBYTE_SOURCE_ARCHIVE} setbyte-${PROJECT_VERSION}
    VERBATIM)
  setbyte_release_file(source_archive ${SETBYTE_SOURCE_ARCHIVE})
endif()
setbyte_forget(sign)
