# `cmake --install BUILD --prefix DIR`: the programs in DIR/bin, the help
# file in DIR/share/qx515 (qx515 looks beside itself first, then there),
# the manual page in DIR/share/man/man1. The converter stays beside qx515,
# which starts it by that path. `cpack -G DEB` packs the same tree.
#
# Fixed bin/ and share/ rather than GNUInstallDirs: the program finds its
# files by that relative layout.
install(TARGETS qx515 qx515-convert txt2dat RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/src/shell/help/qx515hlp.txt DESTINATION share/qx515 RENAME qx515hlp.hlp)
install(FILES ${PROJECT_SOURCE_DIR}/man/qx515.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/qx515)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/doc/qx515/examples
        FILES_MATCHING PATTERN "*.dat" PATTERN "*.txt" PATTERN "tui_demo" EXCLUDE)

set(CPACK_PACKAGE_NAME qx515)
set(CPACK_PACKAGE_VENDOR "Varnoquil")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "curve-fitting workbench: 28 least-squares models, terminal shell, graph viewer")
set(CPACK_PACKAGE_CONTACT "Varnoquil developers <varnoquil@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shared libraries come from dpkg-shlibdeps; the fonts are read at run
# time and are no library dependency.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data, console-data")
include(CPack)
