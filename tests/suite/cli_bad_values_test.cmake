# Bad command-line values end with one line on stderr and a non-zero status, before anything runs:
# a key file that is a folder, and dates no calendar has. A run whose own files cannot be written
# whole (a WAV on a full disk, a screen into a missing folder) says so and does not end as a success.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/C/SKY ${WORK}/keys-folder)
set(cases
  "--keys-file@${WORK}/keys-folder|--keys-file ${WORK}/keys-folder is not a readable file"
  "--keys-file@${WORK}/no-such-file|is not a readable file"
  "--date@1999-02-31|--date 1999-02-31 is not a day of the calendar"
  "--date@2023-02-29|--date 2023-02-29 is not a day of the calendar"
  "--date@2100-02-29|--date needs YYYY-MM-DD between 1980 and 2099"
  "--date@2024-04-31|--date 2024-04-31 is not a day of the calendar"
  "--wav@/dev/full|cannot write the WAV file"
  "--screen-out@${WORK}/no-such-folder/screen.txt|cannot write ${WORK}/no-such-folder/screen.txt")
foreach(case IN LISTS cases)
  split_case("${case}" option expected)
  run_skykit(run SKMENU --host headless --drive C=${WORK}/C --cwd C:\\SKY --keys {Esc} ${option})
  if(rc EQUAL 0)
    message(FATAL_ERROR "${option}: exit status 0")
  endif()
  find_in_error_line("${expected}" at one_line)
  if(at EQUAL -1)
    message(FATAL_ERROR "${option}: '${expected}' not in: ${err}")
  endif()
  if(NOT one_line)
    message(FATAL_ERROR "${option}: more than one line: ${err}")
  endif()
endforeach()
# A real day of a leap year is taken.
run_skykit(run SKMENU --host headless --drive C=${WORK}/C --cwd C:\\SKY --date 2024-02-29)
if(NOT err STREQUAL "" AND err MATCHES "calendar")
  message(FATAL_ERROR "2024-02-29 refused: ${err}")
endif()
