# Installation (the program, its manual page, licence and changelog) and the packages CPack builds
# from it: a Debian package and a binary tarball for other distributions.
include(GNUInstallDirs)

# The changelog the package carries must have an entry for the version being built.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ORVANTO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORVANTO_CHANGELOG_TOP MATCHES "^orvanto \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the first entry is not for orvanto ${PROJECT_VERSION}; add one")
endif()

# Compressed as Debian wants them: the best ratio and no name or time stamp in the header, so that
# the same text gives the same bytes.
function(orvanto_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
orvanto_gzip(docs/orvanto.1 ${CMAKE_CURRENT_BINARY_DIR}/orvanto.1.gz)
orvanto_gzip(packaging/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_target(orvanto_gzipped_docs ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/orvanto.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

# Folders the installation makes are 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS orvanto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped installation (the packages') also drops the compilers' version strings, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orvanto\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvanto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME orvanto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "orvanto developers <maintainers@orvanto.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electrical-design console program in Italian")
# The description names the menu's calculations, as the menu's table (src/shell/calculations.h)
# lists them: a calculation added there is named here too.
set(CPACK_PACKAGE_DESCRIPTION [=[
orvanto is an interactive program for the design of low- and medium-voltage
electrical installations, in Italian. After an intro with graphics and sound
its title menu offers four calculations: a cable line with its load at the
end, a radial line whose cross-section changes stretch by stretch,
power-factor correction to a monthly mean of 0.9, and the committed power of
a motor installation. The results can be printed on the default printer.
.
It runs in any terminal of at least 80 x 25 characters; in a UTF-8 locale the
graphics screen is drawn with braille characters.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_SYSTEM_NAME Linux-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2, libcups2")
include(CPack)
