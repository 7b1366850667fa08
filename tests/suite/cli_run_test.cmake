# Lays out a C: drive with PARM.OVL, runs `skykit run SKMENU --host headless`, checks the screen file
# and the final line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/C/SKY)
string(ASCII 13 CR)
string(ASCII 10 LF)
file(WRITE ${WORK}/C/SKY/PARM.OVL
  "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\",\"Baron VonFlightSim\",15,1,\"4\"${CR}${LF}\"EGA\",\"EPS\",\"LPT1:\"${CR}${LF}")
execute_process(
  COMMAND ${SKYKIT} run SKMENU --host headless --drive C=${WORK}/C --cwd C:\\SKY
          --keys {Enter}{Down} --screen-out ${WORK}/menu.txt
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "skykit exited with ${rc}: ${out}")
endif()
if(NOT out MATCHES "input exhausted")
  message(FATAL_ERROR "unexpected final line: ${out}")
endif()
file(READ ${WORK}/menu.txt screen)
foreach(text " SKYKIT:  Programs  Files  Quit" "Facility Locator" "Welcome aboard, Baron!")
  string(FIND "${screen}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${text}' not on the screen:\n${screen}")
  endif()
endforeach()
