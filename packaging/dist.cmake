# Run by the dist target: puts the programs and the sources beside the text files the
# configure step wrote, then zips each package folder.
# -D: SOURCE_DIR, STAGING; DOS_COM and DOS_ZIP, WIN_EXE and WIN_ZIP for the packages made.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${result}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Zips ENTRIES of FOLDER into ARCHIVE, with names relative to FOLDER.
function(zip folder archive)
  file(REMOVE ${archive})
  run(${CMAKE_COMMAND} -E chdir ${folder} ${CMAKE_COMMAND} -E tar cf ${archive} --format=zip --
      ${ARGN})
endfunction()

if(DOS_ZIP)
  set(dos ${STAGING}/dos)
  configure_file(${DOS_COM} ${dos}/BIN/SETBYTE.COM COPYONLY)
  # The tree keeps its own names inside SOURCES.ZIP, so that it builds as checked in.
  run(git -C ${SOURCE_DIR} ls-files)
  string(STRIP "${output}" output)
  string(REPLACE "\n" ";" tracked "${output}")
  file(MAKE_DIRECTORY ${dos}/SOURCE/SETBYTE)
  zip(${SOURCE_DIR} ${dos}/SOURCE/SETBYTE/SOURCES.ZIP ${tracked})
  zip(${dos} ${DOS_ZIP} APPINFO BIN DOC SOURCE)
  message(STATUS "Made ${DOS_ZIP}")
endif()

if(WIN_ZIP)
  set(win ${STAGING}/win)
  configure_file(${WIN_EXE} ${win}/setbyte.exe COPYONLY)
  zip(${win} ${WIN_ZIP} setbyte.exe README.txt LICENSE.txt)
  message(STATUS "Made ${WIN_ZIP}")
endif()
