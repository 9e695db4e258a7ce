# Cross build for 64-bit Windows with MinGW-w64 (the -posix threads variant,
# which GoogleTest's std::thread and std::mutex need). Every executable is
# linked statically, so it needs no MinGW DLL beside it. Programs and tests
# run under Wine, and only ever through tests/support/wine-sandbox.sh: each
# run gets a private network namespace and a wineserver of its own in it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FERNWICK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FERNWICK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FERNWICK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${FERNWICK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FERNWICK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The header-only packages (CLI11, nlohmann-json) are the host's: their
# include path is swapped for one the cross compiler can use, see
# cmake/CrossHeaderPackages.cmake.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The prepared Wine prefix lives in the build tree; the script makes it on
# first use, inside its sandbox.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../tests/support/wine-sandbox.sh --prefix ${CMAKE_BINARY_DIR}/wine-prefix)
