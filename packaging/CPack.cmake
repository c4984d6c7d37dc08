# SPDX-License-Identifier: MIT
# One Debian package, zumetra_<version>_<arch>.deb, built by "cpack -G DEB" in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zumetra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zumetra authors")
set(CPACK_PACKAGE_CONTACT "Zumetra authors <autori@zumetra.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.zumetra.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exact unit converter with a Slovak interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Zumetra (Prepočty fyzikálnych mier) converts numbers between units of length,
area, temperature, pressure and other physical quantities, one converter window
for each, and between the mass and volume of fuels and liquids through fixed
densities (zumetra-cli --list names them all). Every result has at most
six decimals and is collected in a results log that can be saved and printed.
The zumetra command is the Qt desktop program with a Slovak interface;
zumetra-cli gives the same results on the command line.")
# Binaries go in stripped, as Debian ships them; the build tree keeps its own copies.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ZUMETRA_BUILD_GUI)
    # What the program loads at run time rather than links, so dpkg-shlibdeps cannot see it:
    # the classic font file; the platform plugins; and the SVG icon engine for the picture
    # buttons (the linker drops libQt6Svg as unused, so libqt6svg6 would not come otherwise).
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-qpa-plugins, libqt6svg6")
    # Without qt6-wayland a Wayland desktop runs the program through XWayland.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
endif()

include(CPack)
