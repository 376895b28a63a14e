# SPDX-License-Identifier: MIT
# The release: `cmake --build build --target release` puts in build/release/ the files a release
# publishes, the source archive and every package the host can make, and SHA256SUMS over them,
# signed as SHA256SUMS.asc when SETBYTE_SIGNING_KEY names a key. It refuses, before anything is
# built, what packaging/publisher.py refuses. A package is one setbyte_release_file() call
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
# The release builds nothing before its check passes (cmake/publisher.cmake): it depends on no
# target, and builds release_files, which depends on every package, only after the check, in a
# build of its own in this folder. With Make, that build shares the -j of the one it runs in.
if(CMAKE_GENERATOR STREQUAL "Unix Makefiles")
  set(files $(MAKE) -C ${PROJECT_BINARY_DIR} release_files)
else()
  set(files ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --config $<CONFIG>
            --target release_files)
endif()
if(SETBYTE_RELEASE_CHECK)
  add_custom_target(release
    COMMAND ${SETBYTE_RELEASE_CHECK}
    COMMAND ${files}
    USES_TERMINAL VERBATIM)
else()
  add_custom_target(release
    COMMAND ${CMAKE_COMMAND} -E echo "release: no python3 found, which checks and archives it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
# release_files checks again before it writes the folder: built by hand, it would publish
# what the release refuses, and an edit made while the packages were built is caught there.
set(check "")
if(SETBYTE_RELEASE_CHECK)
  set(check COMMAND ${SETBYTE_RELEASE_CHECK})
endif()
add_custom_target(release_files ${check}
  COMMAND ${CMAKE_COMMAND} -DDIR=${SETBYTE_RELEASE_DIR}
          "-DFILES=$<TARGET_PROPERTY:release,SETBYTE_RELEASE_FILES>" ${sign}
          -P ${PROJECT_SOURCE_DIR}/packaging/release.cmake
  VERBATIM)

# FILE, which TARGET makes, is published in the release.
function(setbyte_release_file target file)
  set_property(TARGET release APPEND PROPERTY SETBYTE_RELEASE_FILES ${file})
  add_dependencies(release_files ${target})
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
setbyte_forget(sign files check)
