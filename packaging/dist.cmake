# SPDX-License-Identifier: MIT
# Run by the dist target: puts the programs and the sources beside the text files the
# configure step wrote, then zips the files each package holds, and nothing else that an
# earlier build may have left in its folder.
# -D: SOURCE_DIR, STAGING, PYTHON, EPOCH (every member's time stamp); DOS_COM and DOS_ZIP,
# WIN_EXE and WIN_ZIP for the packages made.

# archive.py ARGS...: the zips get fixed names, modes and times (see there).
function(archive)
  execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/archive.py --epoch ${EPOCH} ${ARGN}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "archive.py ${ARGN}: ${result}")
  endif()
endfunction()

if(DOS_ZIP)
  set(dos ${STAGING}/dos)
  configure_file(${DOS_COM} ${dos}/BIN/SETBYTE.COM COPYONLY)
  # The tree keeps its own names inside SOURCES.ZIP, so that it builds as checked in.
  file(MAKE_DIRECTORY ${dos}/SOURCE/SETBYTE)
  archive(sources-zip ${SOURCE_DIR} ${dos}/SOURCE/SETBYTE/SOURCES.ZIP)
  archive(zip ${dos} ${DOS_ZIP} APPINFO/SETBYTE.LSM BIN/SETBYTE.COM DOC/SETBYTE/LICENSE.TXT
          DOC/SETBYTE/SETBYTE.TXT SOURCE/SETBYTE/SOURCES.ZIP)
  message(STATUS "Made ${DOS_ZIP}")
endif()

if(WIN_ZIP)
  set(win ${STAGING}/win)
  configure_file(${WIN_EXE} ${win}/setbyte.exe COPYONLY)
  archive(zip ${win} ${WIN_ZIP} LICENSE.txt README.txt setbyte.exe)
  message(STATUS "Made ${WIN_ZIP}")
endif()
