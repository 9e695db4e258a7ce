# Debian has no GoogleTest for MinGW: the cross build compiles it from the
# sources the googletest package installs, under the names find_package(GTest)
# gives on the host (GTest::gtest, GTest::gtest_main), which its CMake
# defines itself.
set(FERNWICK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
if(NOT EXISTS ${FERNWICK_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${FERNWICK_GOOGLETEST_SOURCE}: "
                      "install the googletest package (scripts/install-deps.sh --windows)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${FERNWICK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
