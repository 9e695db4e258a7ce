# One warning set for every target of the project. Conversion warnings matter
# here: the record is bytes, and a silent narrowing is a wrong byte on the wire.
add_library(fernwick_warnings INTERFACE)
target_compile_options(fernwick_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(FERNWICK_WERROR)
  target_compile_options(fernwick_warnings INTERFACE -Werror)
endif()
