# What the command-line test scripts share, included by each: skykit run with its words, the pilot's
# PARM.OVL, a table case split into its words and what it expects, and the checks of an error line and
# of texts on a screen file.
string(ASCII 13 CR)
string(ASCII 10 LF)
set(NL "${CR}${LF}")
# The installer's settings for Baron VonFlightSim: C:\SKY, FS4, EGA, the Epson on LPT1:.
set(parm "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\",\"Baron VonFlightSim\",15,1,\"4\"${NL}\"EGA\",\"EPS\",\"LPT1:\"${NL}")

# Runs skykit with the words, after the script's ${env} (a `cmake -E env ...` prefix, where it sets
# one); sets out, err and rc in the caller.
function(run_skykit)
  execute_process(COMMAND ${env} ${SKYKIT} ${ARGN} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
  set(rc "${r}" PARENT_SCOPE)
endfunction()

# The run ended with status `expected`, or the test fails naming `what` with all the run wrote.
function(expect_status what expected)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${what}: exit status ${rc}, not ${expected}: ${out}${err}")
  endif()
endfunction()

# A case of a table, "WORD@WORD@...|expected": the words as a list and the text expected.
function(split_case case words_var expected_var)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 expected)
  string(REPLACE "@" ";" words "${words}")
  set(${words_var} "${words}" PARENT_SCOPE)
  set(${expected_var} "${expected}" PARENT_SCOPE)
endfunction()

# Where `expected` stands in err (-1: nowhere), and whether err is one line, the blanks round it aside.
function(find_in_error_line expected at_var one_line_var)
  string(FIND "${err}" "${expected}" at)
  string(STRIP "${err}" stripped)
  string(FIND "${stripped}" "\n" newline)
  set(${at_var} "${at}" PARENT_SCOPE)
  if(newline EQUAL -1)
    set(${one_line_var} TRUE PARENT_SCOPE)
  else()
    set(${one_line_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Each text after the file's name stands on that screen file, or the test fails naming `what`.
function(expect_on_screen what screen_file)
  file(READ ${screen_file} screen)
  foreach(text IN LISTS ARGN)
    string(FIND "${screen}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: '${text}' not on the screen:\n${screen}")
    endif()
  endforeach()
endfunction()
