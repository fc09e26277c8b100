# Installing the game as Debian's SDL games are installed: the program in games/, its content in
# share/games/doubletake/ (found from the program's own folder), a desktop entry, the icon in
# the hicolor theme and AppStream metadata; and a Debian package of the same (cpack).
include(GNUInstallDirs)

set(DT_INSTALL_BINDIR "games" CACHE STRING "Folder of the program, under the prefix")
set(DT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/doubletake" CACHE STRING
    "Folder of the game's content, under the prefix")
set(DT_APP_ID "org.doubletake.doubletake")

# The installed program finds its content by this path from its own folder.
file(RELATIVE_PATH DT_ASSETS_FROM_BINARY "/${DT_INSTALL_BINDIR}" "/${DT_INSTALL_DATADIR}")
target_compile_definitions(doubletake PRIVATE DT_ASSETS_FROM_BINARY="${DT_ASSETS_FROM_BINARY}")

install(TARGETS doubletake RUNTIME DESTINATION "${DT_INSTALL_BINDIR}")
install(DIRECTORY assets/ DESTINATION "${DT_INSTALL_DATADIR}")

# The desktop entry names the program by its full path, which is known only when installing
# (cpack installs under another prefix than the one configured).
set(DT_DESKTOP_FILE "${CMAKE_BINARY_DIR}/install-desktop/${DT_APP_ID}.desktop")
install(CODE "
  set(DT_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${DT_INSTALL_BINDIR}/doubletake\")
  if(IS_ABSOLUTE \"${DT_INSTALL_BINDIR}\")
    set(DT_INSTALLED_BINARY \"${DT_INSTALL_BINDIR}/doubletake\")
  endif()
  configure_file(\"${CMAKE_SOURCE_DIR}/desktop/${DT_APP_ID}.desktop.in\" \"${DT_DESKTOP_FILE}\" @ONLY)
")
install(FILES "${DT_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES desktop/${DT_APP_ID}.metainfo.xml DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY assets/icons/hicolor DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

set(CPACK_PACKAGE_NAME "doubletake")
set(CPACK_PACKAGE_VERSION "1.0.0")
set(CPACK_PACKAGE_VENDOR "The Double Take developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spot-the-difference puzzle game with 300 photographs")
set(CPACK_PACKAGE_DESCRIPTION
    "Each of Double Take's 300 levels shows one photograph twice; the lower copy differs in five places. Tap the differences; three misses lose the level. Nine languages, hints, a magnifier, statistics; complete offline.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Double Take developers <doubletake@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game opens libcurl at its first HTTP request, SDL_ttf at its first text and SDL_image at
# its first PNG or JPEG (dlopen), so shlibdeps cannot see them; 7.85 brought the protocol lists
# the HTTP client sets, 2.0.18 the glyph checks by code point. The found dependencies are added
# to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 (>= 7.85.0), libsdl2-ttf-2.0-0 (>= 2.0.18), libsdl2-image-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
