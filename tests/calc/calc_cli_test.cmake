execute_process(COMMAND ${SKYKIT} calc wind --course 90 --tas 100 --wind 360/20
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "wca=-11.5\nheading=78.5\ngs=98.0\n")
  message(FATAL_ERROR "calc wind: status ${rc}, out '${out}', err '${err}'")
endif()
execute_process(COMMAND ${SKYKIT} calc wind --course 90 --tas fast --wind 360/20
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${err}" "bad value for --tas: 'fast'" at)
if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT out STREQUAL "")
  message(FATAL_ERROR "calc wind --tas fast: status ${rc}, out '${out}', err '${err}'")
endif()
