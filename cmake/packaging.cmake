# Installation (the program and its manual page) and the Debian package built by CPack.
include(GNUInstallDirs)
install(TARGETS orvanto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/orvanto.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "orvanto developers <orvanto@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Electrical-design console program (Italian) for the terminal")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2, libcups2")
include(CPack)
