# SPDX-License-Identifier: MIT
# Run by the dist target: for each zip a platform folder declares, puts the programs and the
# sources beside the text files the configure step wrote in its staging folder, then zips the
# files the package holds, and nothing else that an earlier build may have left in its folder.
# -D: SOURCE_DIR, PYTHON, EPOCH (every member's time stamp), and ZIPS, the files
# cmake/package.cmake wrote, one per zip, each setting zip, folder, copies (file, member, ...),
# sources (the member that holds them, or "") and members.

# archive.py ARGS...: the zips get fixed names, modes and times (see there).
function(archive)
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/archive.py --epoch ${EPOCH} ${ARGN}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "archive.py ${ARGN}: ${result}")
  endif()
endfunction()

foreach(description ${ZIPS})
  include(${description})
  while(copies)
    list(POP_FRONT copies file member)
    configure_file(${file} ${folder}/${member} COPYONLY)
  endwhile()
  if(sources)
    # The tree keeps its own names inside the sources' zip, so that it builds as checked in.
    get_filename_component(sources_folder ${folder}/${sources} DIRECTORY)
    file(MAKE_DIRECTORY ${sources_folder})
    archive(sources-zip ${SOURCE_DIR} ${folder}/${sources})
  endif()
  archive(zip ${folder} ${zip} ${members})
  message(STATUS "Made ${zip}")
endforeach()
