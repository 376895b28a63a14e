# SPDX-License-Identifier: MIT
# Every form the build makes of a day given as YYYY-MM-DD: the time stamp the packages' files get,
# the dates the Debian and RPM changelogs and the manual page show. Run as a script,
# `cmake -DSETBYTE_DATE=YYYY-MM-DD -P release_date.cmake` prints each form as NAME=VALUE.

# setbyte_release_date(DATE PREFIX [WHERE]) sets, in the caller's scope:
#   PREFIX_EPOCH    seconds from 1970-01-01 00:00 UTC to the day's start
#   PREFIX_RFC2822  the Debian changelog's date, as RFC 2822 has it: Tue, 22 Dec 2026 00:00:00 +0000
#   PREFIX_RPM      the RPM changelog's date: Tue Dec 22 2026
#   PREFIX_MDOC     the manual page's date: December 22, 2026
# A DATE that is no day fails in one line, which opens with WHERE (CHANGELOG.md:7, say) if given.
function(setbyte_release_date date prefix)
  # A message that opens with a blank is shown as it is, not wrapped onto further lines.
  set(refused " The date")
  if(ARGC GREATER 2)
    set(refused " ${ARGV2}: the date")
  endif()
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "${refused} '${date}' is not YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(day_padded ${CMAKE_MATCH_3})
  # A leap year is one divisible by 4, except the centuries not divisible by 400.
  math(EXPR by_4 "${year} % 4")
  math(EXPR by_100 "${year} % 100")
  math(EXPR by_400 "${year} % 400")
  set(february 28)
  if((by_4 EQUAL 0 AND NOT by_100 EQUAL 0) OR by_400 EQUAL 0)
    set(february 29)
  endif()
  set(month_lengths 31 ${february} 31 30 31 30 31 31 30 31 30 31)
  if(month LESS 1 OR month GREATER 12)
    message(FATAL_ERROR "${refused} ${date} has no month ${month}")
  endif()
  math(EXPR month_index "${month} - 1")
  list(GET month_lengths ${month_index} month_length)
  if(day LESS 1 OR day GREATER month_length)
    message(FATAL_ERROR "${refused} ${date} has no day ${day} in its month")
  endif()

  # Days since 1970-01-01 by the days-from-civil method: the year taken to start in March, so
  # that a leap day ends it, and counted in eras of 400 years (146097 days) from year 0.
  set(march_year ${year})
  math(EXPR months_from_march "${month} - 3")
  if(month LESS 3)
    math(EXPR march_year "${year} - 1")
    math(EXPR months_from_march "${month} + 9")
  endif()
  math(EXPR era "${march_year} / 400")
  math(EXPR year_of_era "${march_year} - ${era} * 400")
  # (153 * m + 2) / 5 days precede the m-th month from March: 31, 30, 31, 30, 31 repeating.
  math(EXPR day_of_year "(153 * ${months_from_march} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  set(days_from_year_0_to_1970 719468)
  math(EXPR days "${era} * 146097 + ${day_of_era} - ${days_from_year_0_to_1970}")

  # 1970-01-01 was a Thursday.
  math(EXPR weekday "(${days} + 4) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET weekdays ${weekday} weekday_name)
  set(months January February March April May June July August September October November
      December)
  list(GET months ${month_index} month_name)
  string(SUBSTRING ${month_name} 0 3 month_abbr)

  math(EXPR epoch "${days} * 86400")
  set(${prefix}_EPOCH ${epoch} PARENT_SCOPE)
  set(${prefix}_RFC2822 "${weekday_name}, ${day_padded} ${month_abbr} ${year} 00:00:00 +0000"
      PARENT_SCOPE)
  set(${prefix}_RPM "${weekday_name} ${month_abbr} ${day_padded} ${year}" PARENT_SCOPE)
  set(${prefix}_MDOC "${month_name} ${day}, ${year}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  setbyte_release_date("${SETBYTE_DATE}" SETBYTE_DATE)
  foreach(form EPOCH RFC2822 RPM MDOC)
    message("${form}=${SETBYTE_DATE_${form}}")
  endforeach()
endif()
