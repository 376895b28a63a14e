# SPDX-License-Identifier: MIT
# The C-library program, setbyte-posix, from the logic library setbyte_logic: the host's (by
# platform.cmake here) and each one built for another processor (by CMakeLists.txt here).
add_executable(setbyte-posix ${CMAKE_CURRENT_LIST_DIR}/start.cpp ${CMAKE_CURRENT_LIST_DIR}/handle.cpp
               ${SETBYTE_SRC}/os/static_heap.cpp)
target_compile_options(setbyte-posix PRIVATE ${SETBYTE_WARNING_FLAGS} ${SETBYTE_NO_RUNTIME_FLAGS})
# Positions up to 4 GiB - 1 need a 64-bit off_t on 32-bit systems too.
target_compile_definitions(setbyte-posix PRIVATE _FILE_OFFSET_BITS=64)
target_link_libraries(setbyte-posix PRIVATE setbyte_logic)
# Linked as C: nothing of the C++ runtime is used, so none is linked.
set_target_properties(setbyte-posix PROPERTIES LINKER_LANGUAGE C)
# Hardened the usual way; the C library's checked functions need optimisation, so a Debug
# build goes without them.
target_compile_definitions(setbyte-posix PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  target_link_options(setbyte-posix PRIVATE -Wl,-z,relro,-z,now)
endif()
