# CLI11 and nlohmann-json are header-only, so the host's packages serve the
# cross build too, but their targets name /usr/include as a system include
# directory, and with it every cross-compiled file would find the host's C
# library headers before MinGW's. Here each target points instead at a
# directory of the build tree that holds only that package's headers. The
# targets are made global first, so the find_package() calls of the
# subdirectories find them defined and change nothing.
set(_cross_headers ${CMAKE_BINARY_DIR}/cross-headers)

function(fernwick_cross_header_package package target header_dir)
  find_package(${package} ${ARGN} REQUIRED)
  file(MAKE_DIRECTORY ${_cross_headers}/${package})
  file(CREATE_LINK /usr/include/${header_dir} ${_cross_headers}/${package}/${header_dir} SYMBOLIC)
  set_target_properties(${target} PROPERTIES
    IMPORTED_GLOBAL TRUE
    INTERFACE_INCLUDE_DIRECTORIES ${_cross_headers}/${package})
endfunction()

fernwick_cross_header_package(CLI11 CLI11::CLI11 CLI)
fernwick_cross_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann 3)
