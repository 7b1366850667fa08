# `skykit logbook ...` as a pilot runs it on an installation: every export format imported into an empty
# logbook gives the same day logs byte for byte and the same LOGTOTAL; bad input ends with a message and
# a non-zero status and writes nothing; the peers' own files import, and an import is all or nothing.
include(${CMAKE_CURRENT_LIST_DIR}/cli_common.cmake)
file(REMOVE_RECURSE ${WORK})
set(zeros "0,0,0,0,0,0,0,0${NL}0,0,0,0,0,0${NL}")
function(make_installation dir)
  file(MAKE_DIRECTORY ${dir}/SKY/ADV ${WORK}/config)
  file(WRITE ${dir}/SKY/PARM.OVL "${parm}")
  file(WRITE ${dir}/SKY/ADV/LOGTOTAL "${zeros}")
endfunction()
# skykit runs with a configuration folder of its own, which holds no file.
set(env ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${WORK}/config)
function(expect_same a b)
  file(READ ${a} x HEX)
  file(READ ${b} y HEX)
  if(NOT x STREQUAL y)
    file(READ ${a} xa)
    file(READ ${b} yb)
    message(FATAL_ERROR "${a} and ${b} differ:\n${xa}\n--\n${yb}")
  endif()
endfunction()

make_installation(${WORK}/C)
set(adv ${WORK}/C/SKY/ADV)
file(WRITE ${adv}/11226.LOG "\"KSFO\",\"KOAK\",\"V23, V25\",\"SOLO\",\"NO\"${NL}\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"${NL}\"JANUARY 12, 2026\"${NL}")
file(WRITE ${adv}/122226.LOG "\"KOAK\",\"KLAX\",\"\",\"DUAL\",\"Y\"${NL}\"NITE\",\"1:30\",\"3\",\"2\",\"LEAR JET\"${NL}\"DECEMBER 22, 2026\"${NL}")
file(WRITE ${adv}/5592.LOG "\"\",\"\",\"\",\"\",\"\"${NL}\"\",\"\",\"\",\"\",\"\"${NL}\"MAY 5, 1992\"${NL}")
file(WRITE ${adv}/122026.LOG "\"KLAX\",\"KSBA\",\"\",\"SOLO\",\"YES\"${NL}\"NIGHT\",\".07\",\"1\",\"4\",\"SOPWITH\"${NL}\"DECEMBER 20, 2026\"${NL}")
set(at --drive C=${WORK}/C --cwd C:\\SKY)

run_skykit(logbook totals --write ${at})
expect_status("totals --write" 0)
file(WRITE ${WORK}/expected_totals "1.5,1.57,3.07,1.57,1.57,1.5,6,7${NL}1.5,1.5,0,.07,0,0${NL}")
expect_same(${WORK}/expected_totals ${adv}/LOGTOTAL)

foreach(format csv foreflight myflightbook)
  run_skykit(logbook export --format ${format} ${at})
  expect_status("export ${format}" 0)
  file(WRITE ${WORK}/${format}.csv "${out}")
  make_installation(${WORK}/${format})
  run_skykit(logbook import ${WORK}/${format}.csv --drive C=${WORK}/${format} --cwd C:\\SKY)
  expect_status("import ${format}" 0)
  foreach(name 11226.LOG 122226.LOG 5592.LOG 122026.LOG LOGTOTAL)
    expect_same(${adv}/${name} ${WORK}/${format}/SKY/ADV/${name})
  endforeach()
  # The day logs, the flights file behind them and LOGTOTAL, nothing else.
  file(GLOB left ${WORK}/${format}/SKY/ADV/*)
  list(LENGTH left count)
  if(NOT count EQUAL 6 OR NOT EXISTS ${WORK}/${format}/SKY/ADV/FLIGHTS.CSV)
    message(FATAL_ERROR "${format}: files left beside the day logs: ${left}")
  endif()
  # And the logbook it made exports as the one it came from.
  run_skykit(logbook export --format ${format} --drive C=${WORK}/${format} --cwd C:\\SKY)
  expect_status("export ${format} again" 0)
  file(WRITE ${WORK}/${format}_again.csv "${out}")
  expect_same(${WORK}/${format}.csv ${WORK}/${format}_again.csv)
endforeach()

# A day that is there is refused without --replace, and nothing at all is written.
file(WRITE ${WORK}/csv/SKY/ADV/11226.LOG "\"KJFK\",\"\",\"\",\"\",\"\"${NL}\"\",\"\",\"\",\"\",\"\"${NL}\"JANUARY 12, 2026\"${NL}")
file(READ ${WORK}/csv/SKY/ADV/LOGTOTAL before)
run_skykit(logbook import ${WORK}/csv.csv --drive C=${WORK}/csv --cwd C:\\SKY)
if(rc EQUAL 0 OR NOT err MATCHES "2026-01-12: 11226.LOG exists \\(--replace replaces it\\)")
  message(FATAL_ERROR "an existing day was not refused: ${rc} ${err}")
endif()
file(READ ${WORK}/csv/SKY/ADV/11226.LOG kept)
file(READ ${WORK}/csv/SKY/ADV/LOGTOTAL after)
if(NOT kept MATCHES "KJFK" OR NOT before STREQUAL after)
  message(FATAL_ERROR "a refused import wrote files")
endif()
run_skykit(logbook import ${WORK}/csv.csv --replace --drive C=${WORK}/csv --cwd C:\\SKY)
expect_status("import --replace" 0)
expect_same(${adv}/11226.LOG ${WORK}/csv/SKY/ADV/11226.LOG)

# Bad input: a message naming the line, a non-zero status, nothing written.
file(WRITE ${WORK}/bad.csv "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,Aircraft ID\n2026-03-01,A,B,,,,,1e3,,,\n")
make_installation(${WORK}/empty)
run_skykit(logbook import ${WORK}/bad.csv --drive C=${WORK}/empty --cwd C:\\SKY)
if(rc EQUAL 0 OR NOT err MATCHES "line 2, column 8 \\(FLIGHT TIME TOTAL\\): '1e3' is refused: decimal hours")
  message(FATAL_ERROR "bad input accepted: ${rc} ${err}")
endif()
file(GLOB left ${WORK}/empty/SKY/ADV/*)
list(LENGTH left count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "bad input wrote files: ${left}")
endif()
foreach(args "export;--format;pdf;${at}" "currency;--date;2026-13-01;${at}" "frobnicate" "import;${at}"
             "totals;--drive;C=${WORK}/nowhere" "import;${WORK}/nowhere.csv;${at}" "import;${WORK};${at}")
  run_skykit(logbook ${args})
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "${args}: exit ${rc} without a message")
  endif()
endforeach()

run_skykit(logbook currency --date 2026-12-22 --json ${at})
expect_status("currency" 0)
# The LEAR JET's NITE day counts its three landings as full stops at night; the CESSNA's landings of
# January are past their 90 days; the form keeps no holding, so six ILS approaches are not enough.
if(NOT out MATCHES "^{\"date\":\"2026-12-22\",\"day\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-22\"},\"night\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-22\"},\"instrument\":{\"met\":false,\"count\":6,\"needed\":6,\"holds\":0,\"current_until\":null},\"by_class\":{\"AMEL\":"
   OR NOT out MATCHES "\"ASEL\":{\"day\":{\"met\":false,\"count\":1,\"needed\":3,\"current_until\":\"2026-04-12\"}")
  message(FATAL_ERROR "currency: ${out}")
endif()

# ---- The peers' own files

# ForeFlight's template: the row it asks be kept, the Aircraft Table and the Flights Table, each under a
# row of formats and a row of field names; classes and gear as codes and as long forms.
set(ff_flights "Date,AircraftID,From,To,Route,TimeOut,TimeOff,TimeOn,TimeIn,OnDuty,OffDuty,TotalTime,PIC,SIC,Night,Solo,CrossCountry,NVG,NVG Ops,Distance,DayTakeoffs,DayLandingsFullStop,NightTakeoffs,NightLandingsFullStop,AllLandings,ActualInstrument,SimulatedInstrument,HobbsStart,HobbsEnd,TachStart,TachEnd,Holds,Approach1,Approach2,Approach3,Approach4,Approach5,Approach6,DualGiven,DualReceived,SimulatedFlight,GroundTraining,InstructorName,InstructorComments,Person1,Person2,Person3,Person4,Person5,Person6,FlightReview,Checkride,IPC,NVG Proficiency,FAA6158,PilotComments")
file(WRITE ${WORK}/foreflight_export.csv
  "ForeFlight Logbook Import,This row is required for importing into ForeFlight. Do not delete or modify.${NL},,,${NL}"
  "Aircraft Table,,,${NL}Text,Text,Text,YYYY,Text,Text,Text,Text,Text,Text,Boolean,Boolean,Boolean,Boolean${NL}"
  "AircraftID,EquipmentType,TypeCode,Year,Make,Model,Category,Class,GearType,EngineType,Complex,HighPerformance,Pressurized,TAA${NL}"
  "N201TH,aircraft,C172,2019,Cessna,172,Airplane,ASEL,FT,Piston,,,,${NL}"
  "N3456C,aircraft,C120,1948,Cessna,120,airplane,airplane_single_engine_land,fixed_tailwheel,Piston,,,,${NL}"
  ",,,${NL}Flights Table,,,${NL}Date,Text,Text,Text,Text,hhmm,hhmm,hhmm,hhmm,hhmm,hhmm,Decimal${NL}${ff_flights}${NL}"
  "2026-09-12,N201TH,KBVU,KVGT,KCDC,,,,,,,1.6,1.6,,0.5,,1.6,,,,,1,,1,4,0.3,,,,,,1,1;ILS;12L;KVGT;,2;RNAV (GPS);30;KVGT;,,,,,,1.6,,,,,,,,,,,,,,,Night XC${NL}"
  "2026-09-12,N3456C,KVGT,KHND,,,,,,,,0:45,0:45,,,,,,,,,3,,,3,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,${NL}")
# MyFlightbook's CSV as a pilot in the US downloads it: its own columns in its own order, dates month
# first.
file(WRITE ${WORK}/myflightbook_export.csv
  "Date,Flight ID,Model,ICAO Model,Tail Number,Category/Class,Approaches,Hold,Landings,FS Night Landings,FS Day Landings,X-Country,Night,IMC,Simulated Instrument,Dual Received,PIC,Total Flight Time,Route,Comments,Tailwheel${NL}"
  "3/14/2026,101,C-172 S,C172,N54321,ASEL,0,,2,0,2,0,0,0,0,0,1.2,1.2,KPAO KSQL,Pattern work,${NL}"
  "3/14/2026,102,C-172 S,C172,N54321,ASEL,2,Yes,1,1,0,1.5,1.3,0.4,0,0,1.5,1.5,KSQL SNS KMRY,Night XC,${NL}"
  "12/3/2026,103,Cub,J3,N88J,ASEL,0,,3,0,3,0,0,0,0,1,0,1,KPAO,Tailwheel checkout,Yes${NL}")
foreach(source foreflight myflightbook)
  make_installation(${WORK}/${source}_in)
  run_skykit(logbook import ${WORK}/${source}_export.csv --drive C=${WORK}/${source}_in --cwd C:\\SKY)
  expect_status("import ${source}'s own export" 0)
endforeach()
# Two flights on one date: one day log whose time is their sum (1.6 h and 0:45).
file(WRITE ${WORK}/expected_merge "\"KBVU\",\"KHND\",\"KCDC KVGT\",\"DUAL\",\"YES\"${NL}\"NITE\",\"2.35\",\"7\",\"1\",\"C172 N201TH\"${NL}\"SEPTEMBER 12, 2026\"${NL}")
expect_same(${WORK}/expected_merge ${WORK}/foreflight_in/SKY/ADV/91226.LOG)
file(READ ${WORK}/myflightbook_in/SKY/ADV/31426.LOG merged)
if(NOT merged MATCHES "\"NITE\",\"2.7\",\"3\",\"2\",\"C172 N54321\"")
  message(FATAL_ERROR "two MyFlightbook flights of 14 March: ${merged}")
endif()
if(NOT EXISTS ${WORK}/myflightbook_in/SKY/ADV/12032026.LOG)  # 23 January has the short name 12326
  message(FATAL_ERROR "3 December read as another day")
endif()
# Exports in both layouts import back into the same logbook with nothing lost (ForeFlight's flights
# keep their makers, which MyFlightbook's layout has no column for, so they go through ForeFlight's).
foreach(pair "foreflight;foreflight" "myflightbook;foreflight" "myflightbook;myflightbook")
  list(GET pair 0 source)
  list(GET pair 1 layout)
  run_skykit(logbook export --format ${layout} --drive C=${WORK}/${source}_in --cwd C:\\SKY)
  expect_status("export ${source} as ${layout}" 0)
  file(WRITE ${WORK}/${source}_as_${layout}.csv "${out}")
  make_installation(${WORK}/${source}_back)
  run_skykit(logbook import ${WORK}/${source}_as_${layout}.csv --drive C=${WORK}/${source}_back --cwd C:\\SKY)
  expect_status("import ${source} as ${layout}" 0)
  file(GLOB names RELATIVE ${WORK}/${source}_in/SKY/ADV ${WORK}/${source}_in/SKY/ADV/*)
  file(GLOB names_back RELATIVE ${WORK}/${source}_back/SKY/ADV ${WORK}/${source}_back/SKY/ADV/*)
  if(NOT names STREQUAL names_back)
    message(FATAL_ERROR "${source} through ${layout}: ${names} came back as ${names_back}")
  endif()
  foreach(name ${names})
    expect_same(${WORK}/${source}_in/SKY/ADV/${name} ${WORK}/${source}_back/SKY/ADV/${name})
  endforeach()
  file(REMOVE_RECURSE ${WORK}/${source}_back)
endforeach()

# ---- 400 flights keep their exact sum; the five-character form would have cut it at every flight

set(rows "Date,Tail Number,Total Flight Time,Landings${NL}")
set(hours 1.3 2.45 0.85 1.35)
foreach(i RANGE 0 399)
  math(EXPR date_index "${i} / 2")
  math(EXPR month "${date_index} / 28 % 12 + 1")
  math(EXPR day "${date_index} % 28 + 1")
  math(EXPR year "2020 + ${date_index} / 336")
  math(EXPR h "${i} % 4")
  list(GET hours ${h} hour)
  string(APPEND rows "${year}-0${month}-${day},N1,${hour},1${NL}")
endforeach()
string(REGEX REPLACE "-0([0-9][0-9])-" "-\\1-" rows "${rows}")
string(REGEX REPLACE "-([0-9])," "-0\\1," rows "${rows}")
file(WRITE ${WORK}/four_hundred.csv "${rows}")
make_installation(${WORK}/many)
run_skykit(logbook import ${WORK}/four_hundred.csv --drive C=${WORK}/many --cwd C:\\SKY)
expect_status("import 400 flights" 0)
file(WRITE ${WORK}/expected_many "0,595,595,0,0,595,400,0${NL}0,0,0,0,0,595${NL}")
expect_same(${WORK}/expected_many ${WORK}/many/SKY/ADV/LOGTOTAL)
run_skykit(logbook totals --drive C=${WORK}/many --cwd C:\\SKY)
expect_status("totals of 400 flights" 0)
if(NOT out MATCHES "TOTAL TIME +595 +595 +0\n")
  message(FATAL_ERROR "totals of 400 flights: ${out}")
endif()

# ---- 11 January and 1 November 2026 are two days

make_installation(${WORK}/pair)
file(WRITE ${WORK}/pair.csv "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,Aircraft ID${NL}2026-01-11,KSFO,KOAK,,,,,1,,,${NL}2026-11-01,KLAX,KSAN,,,,,2,,,${NL}")
run_skykit(logbook import ${WORK}/pair.csv --drive C=${WORK}/pair --cwd C:\\SKY)
expect_status("import 11 January and 1 November" 0)
file(READ ${WORK}/pair/SKY/ADV/11126.LOG january)
file(READ ${WORK}/pair/SKY/ADV/11012026.LOG november)
if(NOT january MATCHES "JANUARY 11, 2026" OR NOT november MATCHES "NOVEMBER 1, 2026")
  message(FATAL_ERROR "11 January and 1 November: ${january} / ${november}")
endif()
run_skykit(logbook export --drive C=${WORK}/pair --cwd C:\\SKY)
if(NOT out MATCHES "2026-01-11,KSFO,KOAK" OR NOT out MATCHES "2026-11-01,KLAX,KSAN")
  message(FATAL_ERROR "11 January and 1 November exported: ${out}")
endif()

# ---- An import that meets a read-only day log leaves the folder byte for byte as it was

file(WRITE ${WORK}/pair_again.csv "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,Aircraft ID${NL}2026-03-01,KSJC,KMRY,,,,,1,,,${NL}2026-11-01,KSAN,KLAX,,,,,2,,,${NL}")
file(CHMOD ${WORK}/pair/SKY/ADV/11012026.LOG PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
function(folder_state dir out_var)
  file(GLOB names RELATIVE ${dir} ${dir}/*)
  set(state "")
  foreach(name ${names})
    file(READ ${dir}/${name} bytes HEX)
    string(APPEND state "${name}=${bytes};")
  endforeach()
  set(${out_var} "${state}" PARENT_SCOPE)
endfunction()
folder_state(${WORK}/pair/SKY/ADV before)
run_skykit(logbook import ${WORK}/pair_again.csv --replace --drive C=${WORK}/pair --cwd C:\\SKY)
folder_state(${WORK}/pair/SKY/ADV after)
if(rc EQUAL 0 OR NOT err MATCHES "11012026.LOG is read-only; nothing was imported, the adventure folder is as it was")
  message(FATAL_ERROR "a read-only day log did not refuse the import: ${rc} ${err}")
endif()
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused import changed the folder:\n${before}\n--\n${after}")
endif()
file(CHMOD ${WORK}/pair/SKY/ADV/11012026.LOG PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# ---- An import cut short is finished or undone at the next start

# Killed while staging: the staged file goes, the day logs stay as they were.
file(WRITE ${WORK}/pair/SKY/ADV/LOGBOOK.JNL "STAGING${NL}11126.LOG${NL}")
file(WRITE ${WORK}/pair/SKY/ADV/11126.$LO "half a day log")
run_skykit(logbook totals --drive C=${WORK}/pair --cwd C:\\SKY)
expect_status("totals after an import cut short while staging" 0)
file(READ ${WORK}/pair/SKY/ADV/11126.LOG kept)
if(EXISTS ${WORK}/pair/SKY/ADV/LOGBOOK.JNL OR EXISTS ${WORK}/pair/SKY/ADV/11126.$LO OR NOT kept STREQUAL "${january}")
  message(FATAL_ERROR "an import cut short while staging was not undone")
endif()
# Killed between two renames: the staged file takes its place.
file(RENAME ${WORK}/pair/SKY/ADV/11126.LOG ${WORK}/pair/SKY/ADV/11126.~LO)
file(WRITE ${WORK}/pair/SKY/ADV/11126.$LO "\"KSFO\",\"KSJC\",\"\",\"\",\"\"${NL}\"\",\"1\",\"\",\"\",\"\"${NL}\"JANUARY 11, 2026\"${NL}")
file(WRITE ${WORK}/pair/SKY/ADV/LOGBOOK.JNL "COMMIT${NL}11126.LOG${NL}")
run_skykit(logbook export --drive C=${WORK}/pair --cwd C:\\SKY)
expect_status("export after an import cut short between renames" 0)
if(NOT out MATCHES "2026-01-11,KSFO,KSJC" OR EXISTS ${WORK}/pair/SKY/ADV/LOGBOOK.JNL OR EXISTS ${WORK}/pair/SKY/ADV/11126.~LO)
  message(FATAL_ERROR "an import cut short between renames was not finished: ${out}")
endif()

# --add adds a file's flights to a day that is there: one day log of both.
file(WRITE ${WORK}/more.csv "Date,Tail Number,Route,Total Flight Time,Landings${NL}2026-01-11,N1,KSJC KSFO,0.5,1${NL}")
run_skykit(logbook import ${WORK}/more.csv --add --drive C=${WORK}/pair --cwd C:\\SKY)
expect_status("import --add" 0)
file(READ ${WORK}/pair/SKY/ADV/11126.LOG added)
if(NOT added MATCHES "\"KSFO\",\"KSFO\",\"KSJC\",\"SOLO\",\"NO\"" OR NOT added MATCHES "\"DAY\",\"1.5\",\"1\",\"\",")
  message(FATAL_ERROR "import --add: ${added}")
endif()
