# A run's own files are checked in one place, whichever host runs it: a WAV that cannot be created
# stops a terminal or window run with one line and a failing status before the host is opened (the
# terminal taken over, the window shown), as it stops a headless run. Found when the interactive run
# went on without its recording and ended as a success.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/C)
foreach(host terminal sdl headless)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            ${SKYKIT} run SKMENU --host ${host} --drive C=${WORK}/C --cwd C:\\ --keys {Esc}
            --wav ${WORK}/no-such-folder/run.wav
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  expect_status("--host ${host}" 2)
  if(NOT err STREQUAL "skykit: cannot create ${WORK}/no-such-folder/run.wav: No such file or directory\n")
    message(FATAL_ERROR "--host ${host}: not the one line about the WAV: ${err}")
  endif()
endforeach()
