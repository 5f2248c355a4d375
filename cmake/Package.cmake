# The Debian package (`make package`, which configures a Release build with the prefix /usr and
# Debian's hardening flags, then runs CPack and lintian). Its library dependencies are found by
# dpkg-shlibdeps from what the program links; the font is named here, since it is read by path.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellowin)
set(CPACK_PACKAGE_VENDOR "Pellowin developers")
set(CPACK_PACKAGE_CONTACT "Pellowin developers <games@pellowin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "look after a bunny, cook with it and play mini games")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pellowin.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")
# The control file's long description, under the summary.
set(CPACK_PACKAGE_DESCRIPTION "A game for children of three to seven: they look after a bunny, wake it and
tidy its bedroom, bathe it, dress it and cook with it (pizza, cupcakes,
waffles, a burger, a taco, pozole), and play short mini games in between.
Everything is done by tapping and dragging, and a pointing hand always shows
the next thing to do, so no reading is needed.")
include(CPack)
