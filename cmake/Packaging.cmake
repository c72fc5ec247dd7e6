# CPack: one Debian package of every install() rule (cpack -G DEB in a release build;
# scripts/make-deb.sh does the whole run). The library dependencies are read from the
# binaries by dpkg-shlibdeps; the Qt platform plugins are named by hand because the
# programs load them at run time and no binary links them.
set(CPACK_PACKAGE_NAME "ferrow-tessarine")
set(CPACK_PACKAGE_VENDOR "The Ferrow and Tessarine developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bitmap font editor and skin editor for small displays and skinned controls")
set(CPACK_PACKAGE_CONTACT "Ferrow and Tessarine maintainers <maintainers@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/ferrow-tessarine")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, xdg-utils")
# CPack puts the summary first and indents the lines as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ferrow draws bitmap fonts for the GFX graphics library of small embedded
displays and reads and writes GFX C headers; ferrow-cli converts and inspects
fonts from build scripts.

Tessarine edits skins for the skinned control library Kelvane (skin folders
and packed .asz files), with a problem checker and a live preview in Quirrel;
tessarine-cli packs, checks and renders skins.")

include(CPack)
