# SPDX-License-Identifier: MIT
# Run by each cpack target (cmake/package.cmake): runs CPACK ARGS... in the build folder BUILD to
# make the package FILE there. rpmbuild can't work in a folder whose path holds a blank, so in
# such a BUILD cpack stages and packs in a temporary folder instead, and FILE is copied from there;
# the folder goes again whatever cpack did.
# -D: CPACK, BUILD, FILE, ARGS (a list).
set(elsewhere "")
if(BUILD MATCHES " ")
  execute_process(COMMAND mktemp -d OUTPUT_VARIABLE elsewhere OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR elsewhere MATCHES " ")
    # One made under a path with a blank is of no more use to rpmbuild: it goes again.
    if(result EQUAL 0)
      file(REMOVE_RECURSE "${elsewhere}")
    endif()
    message(FATAL_ERROR "The build folder's path holds a blank, and no temporary folder without "
                        "one was made for cpack (mktemp -d: '${elsewhere}'); set TMPDIR")
  endif()
  list(APPEND ARGS -B ${elsewhere})
endif()
execute_process(COMMAND ${CPACK} ${ARGS} WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE result)
if(elsewhere)
  if(result EQUAL 0)
    get_filename_component(name ${FILE} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${elsewhere}/${name} ${FILE}
                    RESULT_VARIABLE result)
  endif()
  file(REMOVE_RECURSE ${elsewhere})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack ${ARGS} failed: ${result}")
endif()
