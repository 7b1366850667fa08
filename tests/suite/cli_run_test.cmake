# Lays out a C: drive with PARM.OVL, runs `skykit run SKMENU --host headless`, checks the screen file
# and the final line.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/C/SKY)
file(WRITE ${WORK}/C/SKY/PARM.OVL "${parm}")
run_skykit(run SKMENU --host headless --drive C=${WORK}/C --cwd C:\\SKY --keys {Enter}{Down} --screen-out ${WORK}/menu.txt)
expect_status("skykit run SKMENU" 0)
if(NOT out MATCHES "input exhausted")
  message(FATAL_ERROR "unexpected final line: ${out}")
endif()
expect_on_screen("SKMENU" ${WORK}/menu.txt " SKYKIT:  Programs  Files  Quit" "Facility Locator" "Welcome aboard, Baron!")
