# `skykit` with no arguments and `skykit run` start from the user's configuration file (a temporary
# HOME here), options on the command line win, and `skykit install-launchers` writes scripts that do
# the same.
#   cmake -DSKYKIT=... -DWORK=... -P cli_config_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/C/SKY ${WORK}/home/.config/skykit ${WORK}/empty)
file(WRITE ${WORK}/C/SKY/PARM.OVL "${parm}")
file(WRITE ${WORK}/home/.config/skykit/config
  "# written by hand for this test\n--drive C=${WORK}/C\n--host headless\n--keys {Right}{Enter}\n--screen-out ${WORK}/from-config.txt\n")
set(env ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME HOME=${WORK}/home)

function(expect_menu what screen_file)
  expect_on_screen("${what}" ${screen_file} " SKYKIT:  Programs  Files  Quit" "Setup & Utilities" "Welcome aboard, Baron!")
endfunction()

function(run_ok what)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "input exhausted")
    message(FATAL_ERROR "${what}: exit ${rc}: ${out}${err}")
  endif()
endfunction()

# No arguments at all: SKMENU on the configured drive, in the configured host, with its keys.
run_ok("skykit alone" ${env} ${SKYKIT})
expect_menu("skykit alone" ${WORK}/from-config.txt)

# `skykit run SKMENU` reads the same file; a later --screen-out replaces the file's.
run_ok("skykit run SKMENU" ${env} ${SKYKIT} run SKMENU --screen-out ${WORK}/given.txt)
expect_menu("skykit run SKMENU" ${WORK}/given.txt)

# An option given wins over the file's: from C:\ there is no PARM.OVL.
execute_process(COMMAND ${env} ${SKYKIT} run SKMENU --cwd C:\\SKY\\.. --screen-out ${WORK}/root.txt
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${WORK}/root.txt screen)
if(NOT out MATCHES "exit to DOS" OR NOT screen MATCHES "PARM.OVL File Missing")
  message(FATAL_ERROR "the --cwd given did not win over the configuration:\n${screen}")
endif()

# The launchers: small scripts in ~/.local/bin that start their program with the configuration.
execute_process(COMMAND ${env} ${SKYKIT} install-launchers OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install-launchers: exit ${rc}: ${out}${err}")
endif()
foreach(name skmenu skrunway skfind sklogbk skschool sksetup skutil skairdb skacftdb skplan skcalc skmodes skmemmgr)
  if(NOT EXISTS ${WORK}/home/.local/bin/${name})
    message(FATAL_ERROR "install-launchers wrote no ${name}")
  endif()
endforeach()
file(GLOB leftovers ${WORK}/home/.local/bin/*.new)
if(leftovers)
  message(FATAL_ERROR "install-launchers left ${leftovers}")
endif()
run_ok("the skmenu launcher" ${env} ${WORK}/home/.local/bin/skmenu --screen-out ${WORK}/launcher.txt)
expect_menu("the skmenu launcher" ${WORK}/launcher.txt)

# Without a configuration file `skykit` says how to get one instead of failing on an unmapped drive.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME HOME=${WORK}/empty ${SKYKIT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT err MATCHES "skykit demo")
  message(FATAL_ERROR "skykit without a configuration: exit ${rc}: ${out}${err}")
endif()

# A bad line in the file is reported as the file's, with its number, before anything runs (status 2).
file(MAKE_DIRECTORY ${WORK}/bad/.config/skykit)
file(WRITE ${WORK}/bad/.config/skykit/config "--drive C=${WORK}/C\n--colour blue\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME HOME=${WORK}/bad ${SKYKIT} run SKMENU --host headless
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "skykit/config:2: unknown option: --colour")
  message(FATAL_ERROR "a bad configuration line: exit ${rc}: ${out}${err}")
endif()
