# SPDX-License-Identifier: MIT
# Run by the release target: empties DIR, copies FILES into it and writes SHA256SUMS there, a
# line a file in name order, as `sha256sum -c SHA256SUMS` checks them in that folder.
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
message(STATUS "Made ${DIR}: ${names} SHA256SUMS")
