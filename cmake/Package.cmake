# The installed game, in Debian's layout for games, and its Debian package (`make deb`, CPack's
# DEB generator). The program finds its content beside itself in either layout
# (../share/games/brivell/content), so a package unpacked anywhere runs as installed.

install(TARGETS brivell RUNTIME DESTINATION ${BRIVELL_PROGRAM_DESTINATION})
# Without the notes for the content's authors.
install(DIRECTORY content/ DESTINATION ${BRIVELL_CONTENT_DESTINATION} PATTERN "*.md" EXCLUDE)
install(FILES data/brivell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/brivell.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/brivell.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.example.brivell.metainfo.xml)

# The manual page and the changelog as Debian ships them: compressed, without a time stamp.
set(BRIVELL_GZIPPED ${CMAKE_BINARY_DIR}/brivell.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${BRIVELL_GZIPPED}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/brivell.6
          ${CMAKE_SOURCE_DIR}/data/changelog ${CMAKE_BINARY_DIR}
  COMMAND gzip -9nf brivell.6 changelog
  DEPENDS data/brivell.6 data/changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
add_custom_target(brivell_gzipped_docs ALL DEPENDS ${BRIVELL_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/brivell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brivell)

# The timer's service names the program where this install puts it, which is known only at
# install time (CPack installs with its own prefix).
install(CODE "
  set(BRIVELL_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${BRIVELL_PROGRAM_DESTINATION}/brivell\")
  configure_file(\"${CMAKE_SOURCE_DIR}/data/brivell-notifications.service.in\"
                 \"${CMAKE_BINARY_DIR}/brivell-notifications.service\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/brivell-notifications.service data/brivell-notifications.timer
        DESTINATION lib/systemd/user)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivell)
set(CPACK_PACKAGE_VENDOR "The Brivell developers")
set(CPACK_PACKAGE_CONTACT
    "The Brivell developers <maintainers@users.noreply.c-seed-92f0c09e.example>")
# The first line is the summary; the rest, under 80 characters a line, the long description.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "role-playing game of six lands, with turn-based duels\n"
       "Brivell is a single-player role-playing game made for phones, played on the\n"
       "desktop too. Walk through six lands, take missions from the people you meet and\n"
       "fight the creatures you come across in turn-based duels. Journeys, rest and the\n"
       "wait after a defeat go on while the game is closed; a systemd user timer shows\n"
       "their notifications. In Polish and English, with the keyboard, the mouse or a\n"
       "gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/brivell)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time: the labels' font, and libnotify, loaded at the first notification.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libnotify4)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
