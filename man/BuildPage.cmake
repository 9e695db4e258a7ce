# Builds one manual page: scdoc turns SOURCE into roff, dated by
# SOURCE_DATE_EPOCH when given, and gzip -9n packs it into PAGE without a
# time stamp, so that a rebuild gives the same bytes.
#   cmake -DSCDOC=... -DGZIP=... -DSOURCE=x.1.scd -DPAGE=x.1.gz [-DSOURCE_DATE_EPOCH=...] -P BuildPage.cmake
if(SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()
string(REGEX REPLACE "\\.gz$" "" roff ${PAGE})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${SOURCE} OUTPUT_FILE ${roff} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${roff})
  message(FATAL_ERROR "scdoc refused ${SOURCE}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${roff} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
