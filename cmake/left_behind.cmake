# SPDX-License-Identifier: MIT
# That an included file leaves behind no variable of its own for the next to trip over: a value
# meant for other files is named SETBYTE_..., and any other is unset or set inside a function.
include_guard(GLOBAL)

# Unsets each variable NAME... of the caller, one the calling file used for itself alone.
function(setbyte_forget)
  foreach(name ${ARGN})
    unset(${name} PARENT_SCOPE)
  endforeach()
endfunction()

# VAR set to the names of the variables defined here and now.
function(setbyte_variables var)
  get_cmake_property(names VARIABLES)
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# Fails the configure step, naming each variable defined since BEFORE (a list that
# setbyte_variables() gave) that is neither SETBYTE_... nor CMake's (CMAKE_..., CPACK_...,
# what CMake's modules leave); with SETBYTE_WERROR off, as from the source archive, where
# another CMake's modules may leave others, it only warns.
function(setbyte_check_left_behind before)
  get_cmake_property(names VARIABLES)
  list(REMOVE_ITEM names ${${before}} ${before} before ARGC ARGV ARGV0 ARGN)
  list(FILTER names EXCLUDE REGEX
       "^(SETBYTE_|CMAKE_|CPACK_|cpack_|_|Python3_|PYTHON3_|GTest|FIND_PACKAGE_)|_CMake_INCLUDED$")
  if(names)
    list(JOIN names " " names)
    set(severity AUTHOR_WARNING)
    if(SETBYTE_WERROR)
      set(severity FATAL_ERROR)
    endif()
    message(${severity} "Left behind by an included file: ${names}: name a value for another "
                        "file SETBYTE_..., and unset any other or set it inside a function")
  endif()
endfunction()
