# The Debian package: `cpack -G DEB` in a build tree. Its dependencies on libraries are
# computed by dpkg-shlibdeps from the program itself; the font is the one need no tool can
# see, since the program finds it through fontconfig at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME transparent-bitmap)
set(CPACK_PACKAGE_VENDOR "the transparent-bitmap developers")
set(CPACK_PACKAGE_CONTACT "transparent-bitmap developers <developers@transparent-bitmap.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaches how a bitmap is drawn transparently with a mask")
# Lines of Debian's extended description stay under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A small desktop program that shows, one click at a time, how a picture with"
  "a uniform background colour is drawn transparently over another picture with"
  "raster operations: a monochrome mask is made from the background colour, the"
  "mask cuts a black hole into the other picture with AND, the picture's own"
  "background is blackened, and the picture is poured into the hole with OR."
  "Its texts are in French.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TB_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
