# The Debian package: `cpack -G DEB` in a build directory makes
# fernwick_<version>_amd64.deb of everything `cmake --install` puts under
# /usr: the three programs, the desktop entry and icons, the manual pages,
# the bash completion and the example devices. One package, the simulator
# included: it is one small program on the libraries the others use, and it
# refuses to run outside a private network namespace.
#
# The dependencies are read off the libraries the programs link
# (dpkg-shlibdeps), so they follow the Qt and the C++ library of the build.
# Build it from a build without sanitizers (the release preset): a
# sanitized build would depend on their run-time libraries.

# The maker, as the About box names it; a packager sets the address.
set(FERNWICK_PACKAGE_MAINTAINER "Fernwick Devices <packages@fernwick.example>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fernwick)
set(CPACK_PACKAGE_VENDOR "Fernwick Devices")
# The version as --version and the About box show it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "find Fernwick devices on the LAN and set their network parameters")
# Wrapped for the Description field, whose lines a package tool shows as
# they are.
set(CPACK_PACKAGE_DESCRIPTION [[
Fernwick Locator finds the network interface devices of the Fernwick
family on the local network segment by UDP broadcast, and sets their basic
network parameters: location, DHCP, IP address, subnet mask, gateway, DNS
server, HTTP and Modbus/TCP ports, NetBios and domain name.

This package holds the desktop program fernwick-locator, the command line
fernwick, and fernwick-devsim, a simulator of devices for trying both in a
private network namespace.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FERNWICK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.fernwick.example)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package beside its files: the copyright in its
# machine-readable format and the changelog, gzipped without a time stamp.
include(GNUInstallDirs)
set(FERNWICK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/fernwick)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Packing the Debian changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog}
  DESTINATION ${FERNWICK_DOC_DIR} COMPONENT documentation)

# The files' times in the package, from the same epoch as the pages' date.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
if(FERNWICK_SOURCE_DATE_EPOCH)
  set(project_config ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
  file(WRITE ${project_config} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
    "  set(ENV{SOURCE_DATE_EPOCH} ${FERNWICK_SOURCE_DATE_EPOCH})\nendif()\n")
  set(CPACK_PROJECT_CONFIG_FILE ${project_config})
endif()

include(CPack)
