# Writes the three high-density distribution disks as folders HD1, HD2 and HD3 under OUT.
#   cmake -DSOURCE_DIR=... -DAIRPORT_PACK=... -DSAMPLES_TOOL=... -DOUT=... -P make_disks.cmake
# The suite's program files are small files of their own: the PC runs a program by its file's name,
# never its bytes, so a copy of the host executable in each (14 of them, tens of megabytes apiece)
# only made every installation hundreds of megabytes for nothing. The packs are zip archives with .EXE
# names, unpacked by the PC's command processor.
foreach(var SOURCE_DIR AIRPORT_PACK SAMPLES_TOOL OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_disks.cmake needs -D${var}=...")
  endif()
endforeach()

set(stage ${OUT}/stage)
file(REMOVE_RECURSE ${OUT}/HD1 ${OUT}/HD2 ${OUT}/HD3 ${stage})
file(MAKE_DIRECTORY ${OUT}/HD1 ${OUT}/HD2 ${OUT}/HD3 ${stage})

# The file lists of the disks, in the installer's copy order.
set(programs_HD1 SKSETUP.EXE SKACFTDB.EXE SKAIRDB.EXE)
set(programs_HD2 SKPLAN.EXE SKCALC.EXE SKLINK.EXE SKFIND.EXE SKMENU.EXE SKUTIL.EXE)
set(programs_HD3 SKMODES.EXE SKRUNWAY.EXE SKMEMMGR.EXE SKSCHOOL.EXE SKLOGBK.EXE)

foreach(disk HD1 HD2 HD3)
  foreach(program IN LISTS programs_${disk})
    file(WRITE ${OUT}/${disk}/${program} "MZ SKYKIT program file: the suite's PC starts the program its name says\r\n")
  endforeach()
endforeach()

# A pack: the files of one folder (matching the globs) in a zip archive named NAME.EXE, stored with
# upper-case 8.3 names and a fixed date so that two builds give the same bytes.
function(make_pack name disk folder)
  set(dir ${stage}/${name})
  file(MAKE_DIRECTORY ${dir})
  set(names)
  foreach(glob IN LISTS ARGN)
    file(GLOB found LIST_DIRECTORIES false ${folder}/${glob})
    foreach(f IN LISTS found)
      get_filename_component(base ${f} NAME)
      string(TOUPPER ${base} upper)
      file(COPY_FILE ${f} ${dir}/${upper})
      list(APPEND names ${upper})
    endforeach()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "pack ${name}: nothing found in ${folder}")
  endif()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${disk}/${name}.EXE --format=zip --mtime=1993-06-15 -- ${names}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "pack ${name}: zip failed (${result})")
  endif()
endfunction()

execute_process(COMMAND ${SAMPLES_TOOL} ${SOURCE_DIR}/content/sim/LAUNCH.MOD ${stage}/modes RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the sample modes could not be made (${result})")
endif()

make_pack(AIRPORT HD1 ${AIRPORT_PACK} AIRPORT.DAT RECORD.IDX ?.IDX RUNWAY.DAT RWYENDS.DAT IDENT.IDX AIRPOS.DAT NAVAIDS.DAT)
make_pack(MODESET1 HD1 ${stage}/modes *.MOD)
make_pack(ADVSET1 HD1 ${SOURCE_DIR}/tools/disks/samples/adventures *.TXT)
# The logbook's help file travels in the textbook pack, which unpacks into \SKY where SKLOGBK reads it.
make_pack(TEXTSET HD3 ${SOURCE_DIR}/content/school *.CHP *.QST ../logbook/SKLOGBK.HLP)

# INSTALL, as README.1ST and the installer's advice have the pilot type it at the A:\> prompt;
# INSTALL,T hands the T on, and SKSETUP skips its free disk space test.
string(ASCII 13 CR)
string(ASCII 10 LF)
file(WRITE ${OUT}/HD1/INSTALL.BAT
  "@ECHO OFF${CR}${LF}REM SKYKIT installation: INSTALL, or INSTALL,T to skip the free disk space test${CR}${LF}SKSETUP INSTALL,%1${CR}${LF}")
file(COPY_FILE ${SOURCE_DIR}/content/help/INSTALL.HLP ${OUT}/HD1/INSTALL.HLP)
file(COPY_FILE ${SOURCE_DIR}/tools/disks/README.1ST ${OUT}/HD1/README.1ST)
foreach(f CF.FS4 CF.FS5 LAUNCH.MOD)
  file(COPY_FILE ${SOURCE_DIR}/content/sim/${f} ${OUT}/HD3/${f})
endforeach()
file(REMOVE_RECURSE ${stage})
message(STATUS "Distribution disks written to ${OUT}/HD1, HD2 and HD3")
