# The release a Windows user takes: `cpack` in a win32-release build makes
# fernwick-<version>-windows-x64.zip with fernwick-locator.exe, fernwick.exe
# and README.txt, how to use them. Both programs are static, so nothing else
# goes in.
set(FERNWICK_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

install(TARGETS fernwick-locator fernwick RUNTIME DESTINATION . COMPONENT windows_zip)
# With Windows line ends, for Notepad.
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-usage.txt ${CMAKE_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE WIN32)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION . COMPONENT windows_zip)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME fernwick)
set(CPACK_PACKAGE_VERSION ${FERNWICK_VERSION})
# The release build's linker strips the programs already (-s); a strip here
# would also drop their signatures (scripts/package-windows.sh).
set(CPACK_STRIP_FILES OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows_zip)
set(CPACK_ARCHIVE_WINDOWS_ZIP_FILE_NAME fernwick-${FERNWICK_VERSION}-windows-x64)
include(CPack)
