# FERNWICK_SOURCE_DATE_EPOCH: the time that the manual pages and the Debian
# package carry in place of the build's, so that two builds of one commit
# give the same bytes: SOURCE_DATE_EPOCH when the caller sets it, else the
# time of the last commit, else none (a tree without its history).
set(FERNWICK_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(FERNWICK_SOURCE_DATE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE FERNWICK_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
