# One warning set for every target of the project. Conversion warnings matter
# here: the record is bytes, and a silent narrowing is a wrong byte on the wire.
add_library(fernwick_warnings INTERFACE)
target_compile_options(fernwick_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(FERNWICK_WERROR)
  target_compile_options(fernwick_warnings INTERFACE -Werror)
endif()

# GCC 12 reports -Wrestrict, -Warray-bounds and -Wstringop-overread inside inlined standard library
# code once it optimises (string concatenation, vector::resize) where nothing
# is wrong. Unoptimised builds, the ones CI checks, keep them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(fernwick_warnings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overread>)
endif()
