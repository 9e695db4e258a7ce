# fernwick_windows_resources(TARGET PROGRAM NAME DESCRIPTION TEXT MANIFEST FILE)
#
# The object library TARGET with the resources of the Windows program
# NAME.exe: the icon, the manifest FILE, and the version resource, whose
# FileDescription is TEXT. Linked into the program, and into the tests that
# look at them on themselves. FILE is configured as the resource script is,
# so its assembly version can be @PROJECT_VERSION@, the version resource's.
function(fernwick_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;DESCRIPTION;MANIFEST" "")
  set(FERNWICK_PROGRAM ${arg_PROGRAM})
  set(FERNWICK_PROGRAM_DESCRIPTION ${arg_DESCRIPTION})
  set(FERNWICK_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${arg_MANIFEST} ${FERNWICK_MANIFEST_FILE} @ONLY)
  set(FERNWICK_ICON_FILE ${PROJECT_SOURCE_DIR}/res/icons/fernwick-locator.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ProgramResources.rc.in ${rc} @ONLY)
  add_library(${target} OBJECT ${rc})
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${FERNWICK_ICON_FILE};${FERNWICK_MANIFEST_FILE}")
endfunction()
