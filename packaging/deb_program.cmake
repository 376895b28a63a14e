# SPDX-License-Identifier: MIT
# Run by CPack for the package of another processor's program (cmake/deb_cross.cmake): puts that
# program, named setbyte like the host's, and the guide that names it in the staging folder in
# place of the host's, which the install rules put there; staging.cmake, which runs next, gives
# them their modes.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
# cmake -E copy always copies: file(COPY) and file(INSTALL) leave alone a file of the same time
# stamp, as the host's program and guide may well have.
foreach(pair "${CPACK_SETBYTE_PROGRAM};${CPACK_SETBYTE_BINDIR}/setbyte"
             "${CPACK_SETBYTE_GUIDE};${CPACK_SETBYTE_DOCDIR}/README")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${from} ${usr}/${to} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake -E copy ${from} ${usr}/${to} failed: ${result}")
  endif()
endforeach()
