# `skykit settings` and `skykit check` as a pilot runs them, on trees the installer wrote from the built
# disks: a refused setting leaves PARM.OVL byte for byte as it was, and settings changed at the host are
# byte for byte what the installer writes for the same answers.
#   cmake -DSKYKIT=... -DDISKS=... -DWORK=... -P cli_util_test.cmake
file(REMOVE_RECURSE ${WORK})

# Installs the suite into ${WORK}/${tree}/C with the four setup answers (video, printer, port, version).
function(install tree answers)
  file(MAKE_DIRECTORY ${WORK}/${tree}/C/FS4)
  file(WRITE ${WORK}/${tree}/C/FS4/FS4.EXE "MZ")
  file(WRITE ${WORK}/${tree}/C/FS4/FS5.EXE "MZ")
  execute_process(
    COMMAND ${SKYKIT} run SKSETUP --host headless --drive C=${WORK}/${tree}/C --cwd A:\\
            --disks ${DISKS}/HD1,${DISKS}/HD2,${DISKS}/HD3
            --keys "C{Enter}{Enter}CAC C:\\FS4{Enter}Y{disk 2}C{disk 3}C${answers} Y"
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/${tree}/C/SKY/PARM.OVL)
    message(FATAL_ERROR "the installation of ${tree} did not finish (${rc}): ${out}")
  endif()
endfunction()

function(skykit_at tree expected_rc)
  execute_process(COMMAND ${SKYKIT} ${ARGN} --drive C=${WORK}/${tree}/C --cwd C:\\SKY
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "skykit ${ARGN} ended with ${rc}, not ${expected_rc}:\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no \"${pattern}\" in:\n${text}")
  endif()
endfunction()

install(epson "EE14")
install(laser "VH35")
file(READ ${WORK}/epson/C/SKY/PARM.OVL installed HEX)

# The settings one line each, in the order of SKUTIL's form.
skykit_at(epson 0 settings)
expect_match("${out}" "^pilot=Baron VonFlightSim\nfg=15\nbg=1\nsimulator=4\nsimdir=C:\\\\FS4\\\\\nvideo=EGA\nprinter=EPS\nport=LPT1:\nhomedir=C:\\\\SKY\\\\\n"
             "skykit settings")

# Refused values and keys change nothing, name what is allowed and end with 2.
foreach(refused "video=MDA|CGA, EGA or VGA" "fg=16|0 to 15" "colour=3|the settings are pilot fg bg"
                "port=LPT2:&simdir=C:\\NOWHERE|one that is there" "homedir=D:\\SKY|is shown, not set")
  string(REPLACE "|" ";" parts "${refused}")
  list(GET parts 0 sets)
  list(GET parts 1 named)
  string(REPLACE "&" ";" sets "${sets}")
  set(args)
  foreach(set IN LISTS sets)
    list(APPEND args --set "${set}")
  endforeach()
  skykit_at(epson 2 settings ${args})
  expect_match("${err}" "${named}" "skykit settings ${args}")
  file(READ ${WORK}/epson/C/SKY/PARM.OVL now HEX)
  if(NOT now STREQUAL installed)
    message(FATAL_ERROR "skykit settings ${args} changed PARM.OVL (hex):\n${now}")
  endif()
endforeach()

# The laser tree's answers given at the host: the laser tree's file, byte for byte.
skykit_at(epson 0 settings --set video=vga --set printer=HPL --set port=LPT3 --set simulator=5)
file(READ ${WORK}/epson/C/SKY/PARM.OVL changed HEX)
file(READ ${WORK}/laser/C/SKY/PARM.OVL laser HEX)
if(NOT changed STREQUAL laser)
  message(FATAL_ERROR "PARM.OVL after skykit settings --set (hex):\n${changed}\nthe installer's:\n${laser}")
endif()
skykit_at(epson 0 settings --set "pilot=Amelia Earhart" --set port=LPT2:)
expect_match("${out}" "pilot=Amelia Earhart\n.*port=LPT2:\n" "skykit settings --set pilot")

# The installed data bases are in order; a letter index emptied is named, mended, and in order again.
skykit_at(epson 0 check)
expect_match("${out}" "The airport data base in C:\\\\SKY\\\\AIRPORT\\\\: 9498 records, 9496 airports.\nIt is in order." "check")
expect_match("${out}" "The aircraft data base in C:\\\\SKY\\\\AIRCRAFT\\\\: 2 records, 1 aircraft.\nIt is in order." "check")
file(WRITE ${WORK}/epson/C/SKY/AIRPORT/C.IDX "")
skykit_at(epson 1 check)
expect_match("${out}" "C.IDX: airport [0-9]+ \\(C[A-Z ]+\\) is missing from it \\(and [0-9]+ more\\)" "check of an emptied C.IDX")
skykit_at(epson 0 check --repair)
expect_match("${out}" "Written anew: C.IDX\n\nThe airport data base is in order now." "check --repair")
skykit_at(epson 0 check)
skykit_at(epson 2 check --fix)
