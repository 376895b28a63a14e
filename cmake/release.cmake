# SPDX-License-Identifier: MIT
# The release: `cmake --build build --target release` puts in build/release/ the files a release
# publishes, the source archive and every package the host can make, and SHA256SUMS over them.
# A package is one setbyte_release_file() call beside the rules that make it.
set(SETBYTE_RELEASE_DIR ${PROJECT_BINARY_DIR}/release)
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -DDIR=${SETBYTE_RELEASE_DIR}
          "-DFILES=$<TARGET_PROPERTY:release,SETBYTE_RELEASE_FILES>"
          -P ${PROJECT_SOURCE_DIR}/packaging/release.cmake
  VERBATIM)

# FILE, which TARGET makes, is published in the release.
function(setbyte_release_file target file)
  set_property(TARGET release APPEND PROPERTY SETBYTE_RELEASE_FILES ${file})
  add_dependencies(release ${target})
endfunction()

# The source archive: every tracked file under setbyte-<version>/, with the list of them, from
# which a tree unpacked from it makes the same archive and packages again (packaging/archive.py).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(SETBYTE_SOURCE_ARCHIVE ${PROJECT_BINARY_DIR}/setbyte-${PROJECT_VERSION}.tar.gz)
  add_custom_target(source_archive
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/archive.py
            --epoch ${SETBYTE_RELEASE_EPOCH} source ${PROJECT_SOURCE_DIR}
            ${SETBYTE_SOURCE_ARCHIVE} setbyte-${PROJECT_VERSION}
    VERBATIM)
  setbyte_release_file(source_archive ${SETBYTE_SOURCE_ARCHIVE})
endif()
