# What `cmake --install` puts where: the program, its assets and configuration, and what a Linux
# desktop needs to offer it in its menu (a desktop entry, the icon in the hicolor theme, AppStream
# metadata, a manual page). The font comes from Debian's fonts-comic-neue, at the path the
# program was built with.
set(PELLOWIN_APP_ID com.pellowin.bunnycare)
set(PELLOWIN_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(dist "${CMAKE_SOURCE_DIR}/dist")

install(TARGETS pellowin RUNTIME DESTINATION "${PELLOWIN_INSTALL_BINDIR}")
# A stripped installation (--strip, and the package) also drops the compiler's notes, as Debian
# strips its programs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELLOWIN_INSTALL_BINDIR}/pellowin\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# The notes beside the assets are for the people who draw them, not for the game.
install(DIRECTORY "${PELLOWIN_ASSET_DIR}" "${PELLOWIN_CONFIG_DIR}"
  DESTINATION "${PELLOWIN_INSTALL_DATADIR}" PATTERN "*.md" EXCLUDE)

install(FILES "${dist}/${PELLOWIN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${dist}/${PELLOWIN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: the SVG itself, and PNG files of the usual sizes drawn from it by the game's own
# rasteriser for the desktops that want bitmaps.
set(icons "${CMAKE_BINARY_DIR}/icons")
add_executable(render_icon "${CMAKE_SOURCE_DIR}/tools/render_icon.cpp")
pellowin_link_modules(render_icon engine_sdl)
# It writes the PNG files with SDL_image itself.
target_link_libraries(render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_pngs "")
foreach(size IN LISTS PELLOWIN_ICON_SIZES)
  list(APPEND icon_pngs "${icons}/${size}x${size}.png")
  install(FILES "${icons}/${size}x${size}.png" RENAME "${PELLOWIN_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${icons}"
  COMMAND render_icon "${dist}/icon.svg" "${icons}" ${PELLOWIN_ICON_SIZES}
  DEPENDS render_icon "${dist}/icon.svg"
  COMMENT "Drawing the icon's PNG sizes"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_pngs})
install(FILES "${dist}/icon.svg" RENAME "${PELLOWIN_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual page and the package's documents, compressed without a time stamp so the same
# sources give the same files.
set(docs "${CMAKE_BINARY_DIR}/docs")
add_custom_command(OUTPUT "${docs}/pellowin.6.gz" "${docs}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${docs}"
  COMMAND gzip -9nc "${dist}/pellowin.6" > "${docs}/pellowin.6.gz"
  COMMAND gzip -9nc "${dist}/changelog" > "${docs}/changelog.gz"
  DEPENDS "${dist}/pellowin.6" "${dist}/changelog"
  COMMENT "Compressing the manual page and the change log")
add_custom_target(compressed_docs ALL DEPENDS "${docs}/pellowin.6.gz" "${docs}/changelog.gz")
install(FILES "${docs}/pellowin.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${dist}/copyright" "${docs}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/pellowin")

if(PELLOWIN_TESTS)
  # Installs into a folder of its own, starts the installed program from there with nothing of
  # the build tree to lean on, and validates the desktop entry, the AppStream file and the icons.
  add_test(NAME InstallCheck
    COMMAND "${CMAKE_SOURCE_DIR}/tests/install/check_install.sh" "${CMAKE_BINARY_DIR}"
      "${CMAKE_SOURCE_DIR}" "${PELLOWIN_INSTALL_BINDIR}" "${PELLOWIN_INSTALL_DATADIR}"
      "${PELLOWIN_APP_ID}" "${PELLOWIN_ICON_SIZES}" "${PROJECT_VERSION}")
endif()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
    -P "${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake"
  COMMENT "Removing the installed game")
