# SPDX-License-Identifier: MIT
# Run by the release target: empties DIR, copies FILES into it and writes SHA256SUMS there, a
# line a file in name order, as `sha256sum -c SHA256SUMS` checks them in that folder. With KEY,
# GPG also writes SHA256SUMS.asc, the detached signature of SHA256SUMS: it signs every file
# through its sum, and changes none of them. The folder is published as it is: 0755, its
# files 0644, whatever the umask.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(names "")
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  list(APPEND names ${name})
  file(COPY ${file} DESTINATION ${DIR})
endforeach()
list(SORT names)
set(sums "")
foreach(name ${names})
  file(SHA256 ${DIR}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${DIR}/SHA256SUMS "${sums}")
set(made SHA256SUMS)
if(KEY)
  execute_process(COMMAND ${GPG} --batch --yes --local-user ${KEY} --armor --detach-sign
                          --output ${DIR}/SHA256SUMS.asc ${DIR}/SHA256SUMS
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gpg could not sign SHA256SUMS with the key ${KEY}: ${result}")
  endif()
  list(APPEND made SHA256SUMS.asc)
endif()

# The folder and what is written in it follow the umask, and a file copied keeps its mode.
function(set_mode mode)
  execute_process(COMMAND chmod ${mode} ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "chmod ${mode} ${ARGN} failed: ${result}")
  endif()
endfunction()
list(TRANSFORM names PREPEND ${DIR}/ OUTPUT_VARIABLE published)
list(TRANSFORM made PREPEND ${DIR}/ OUTPUT_VARIABLE written)
set_mode(0755 ${DIR})
set_mode(0644 ${published} ${written})
message(STATUS "Made ${DIR}: ${names} ${made}")
