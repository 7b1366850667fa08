# Every command's help in the one layout, every option checked before the command does anything, the
# version, and a mistake answered on standard error with status 2.
#   cmake -DSKYKIT=... -DWORK=... -P cli_usage_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(env ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME --unset=XDG_STATE_HOME HOME=${WORK}/home)

# --help of each command (and of skykit alone): the usage line, the options column with -h, status 0.
foreach(command "" run demo version install-launchers print-preview logbook morse settings check calc airport aircraft plan)
  if(command STREQUAL "")
    run_skykit(--help)
    set(head "usage: skykit ")
  else()
    run_skykit(${command} --help)
    set(head "usage: skykit ${command}")
  endif()
  string(FIND "${out}" "${head}" at)
  if(NOT rc EQUAL 0 OR NOT at EQUAL 0 OR NOT out MATCHES "\noptions:\n" OR NOT out MATCHES "\n  -h, --help +this help\n")
    message(FATAL_ERROR "'${command} --help': exit ${rc}:\n${out}${err}")
  endif()
endforeach()

# An option no command has: one line naming the nearest known option, status 2, nothing done.
set(cases
  "demo@--windw|skykit demo: unknown option: --windw (did you mean --window?)"
  "run@SKMENU@--hots@headless|skykit run: unknown option: --hots (did you mean --host?)"
  "logbook@export@--formt@csv|skykit logbook: unknown option: --formt (did you mean --format?)"
  "settings@--sett@pilot=X|skykit settings: unknown option: --sett (did you mean --set?)"
  "check@--repare|skykit check: unknown option: --repare (did you mean --repair?)"
  "morse@SOS@--wmp@20|skykit morse: unknown option: --wmp"
  "install-launchers@--dri@x|skykit install-launchers: unknown option: --dri (did you mean --dir?)"
  "plan@KORD@KMDW@--wnd@270/20|skykit plan: unknown option: --wnd (did you mean --wind?)"
  "calc@wind@--cousre@90|skykit calc wind: unknown option: --cousre (did you mean --course?)"
  "--verison|skykit: unknown option: --verison (did you mean --version?)"
  "demoo|skykit: unknown command: demoo (did you mean demo?)"
  "logbook@--colour|skykit logbook: unknown option: --colour")
foreach(case IN LISTS cases)
  split_case("${case}" words expected)
  run_skykit(${words})
  find_in_error_line("${expected}" at one_line)
  if(NOT rc EQUAL 2 OR NOT at EQUAL 0 OR NOT one_line OR NOT out STREQUAL "")
    message(FATAL_ERROR "${words}: exit ${rc}, expected '${expected}':\n${out}${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/home/.local/share/skykit OR EXISTS ${WORK}/home/.config/skykit)
  message(FATAL_ERROR "a refused `skykit demo --windw` laid out a demo or wrote a configuration")
endif()

# The version, both ways.
foreach(words --version version)
  run_skykit(${words})
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^skykit [0-9]+\\.[0-9]+ \\(source revision [^ )]+\\)\n$")
    message(FATAL_ERROR "${words}: exit ${rc}: ${out}${err}")
  endif()
endforeach()

# A configuration line in error is named by file and line before the command runs.
file(WRITE ${WORK}/home/.config/skykit/config "# the pilot's\n--host headless\n\n--date 2024-02-30\n")
foreach(words "run;SKMENU" "demo" "settings")
  run_skykit(${words})
  if(NOT rc EQUAL 2 OR NOT err STREQUAL "skykit: ${WORK}/home/.config/skykit/config:4: --date 2024-02-30 is not a day of the calendar\n")
    message(FATAL_ERROR "${words} with a bad configuration line: exit ${rc}: ${out}${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/home/.local/share/skykit)
  message(FATAL_ERROR "`skykit demo` laid out a demo despite a bad configuration line")
endif()
