# The SONAME of a shared library file (what dlopen is given for a library opened at run time rather
# than linked); the file's own name when it has none.
function(skykit_soname out library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump ERROR_QUIET)
  if(dump MATCHES "SONAME +([^ \n]+)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    get_filename_component(name ${library} NAME)
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()
