# Installs the desktop component into a fresh prefix and checks that a
# desktop finds the program there: the program, its desktop entry, and the
# icon the entry names in both sizes of the hicolor theme.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component desktop
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path
    bin/fernwick-locator
    share/applications/fernwick-locator.desktop
    share/icons/hicolor/32x32/apps/fernwick-locator.png
    share/icons/hicolor/16x16/apps/fernwick-locator.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/fernwick-locator.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Fernwick Locator"
             "Exec=fernwick-locator" "Icon=fernwick-locator" "Terminal=false")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
