# `cpack` builds a Debian package of what `cmake --install` installs, with
# what Debian asks of a binary package: a copyright file, a changelog, manual
# pages (built in dist/man) and a maintainer who can be written to.
set(ORVANE_MAINTAINER "Orvane maintainers <maintainers@orvane.org>")
set(ORVANE_DEBIAN_RELEASE 1)
set(ORVANE_DEBIAN_VERSION ${PROJECT_VERSION}-${ORVANE_DEBIAN_RELEASE})

# The install components and the packages made of them.
set(ORVANE_COMPONENTS convert)
set(ORVANE_PACKAGES orvane-convert)
if(NOT ORVANE_CORE_ONLY)
    list(APPEND ORVANE_COMPONENTS window)
    list(APPEND ORVANE_PACKAGES orvane)
endif()

# Each package carries its own copyright file and changelog, as Debian asks.
configure_file(${PROJECT_SOURCE_DIR}/dist/debian/changelog.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
# -n: no name or time in the gzip header, so the package is reproducible.
execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/changelog.Debian)
foreach(component package IN ZIP_LISTS ORVANE_COMPONENTS ORVANE_PACKAGES)
    install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT ${ORVANE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ORVANE_DEBIAN_RELEASE})
# One package per install component. The first line of each description is
# its synopsis; CPACK_PACKAGE_DESCRIPTION_SUMMARY stays unset, or CPack would
# put it above both.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ORVANE_COMPONENTS})
set(CPACK_DEBIAN_CONVERT_PACKAGE_NAME orvane-convert)
set(CPACK_DEBIAN_CONVERT_DESCRIPTION "turns web files into one C header of byte arrays
orvane-convert writes web files (HTML, CSS, JavaScript, images) into one C
header, or a C source and a header declaring it, with an array of each
file's bytes, ready to compile into firmware or another program. It embeds
whole folders: it can gzip every file and write a table from URL path to
data, length and MIME type for a small web server.
.
It comes with a CMake package whose orvane_add_header() and
orvane_add_library() regenerate the data when a source changes. This
package needs no Qt: it suits build machines and CI images.")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME orvane)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "window to turn web files into one C header of byte arrays
Orvane writes web files (HTML, CSS, JavaScript, images) into one C header
with an array of each file's bytes, ready to compile into firmware or another
program. Its window, in Japanese, keeps a list of up to ten files beside the
program and writes the header at the press of a button.
.
The command-line converter and the CMake package are in orvane-convert.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvane.org/")
# Directories as Debian ships them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The Qt libraries are found from the binaries; the platform plugin, the
# Japanese dialog texts and the form's font are loaded by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS
    "orvane-convert (= ${ORVANE_DEBIAN_VERSION}), qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
# Packed relative relocations need glibc 2.36's loader, which dpkg-shlibdeps
# does not see: it reads the symbols' versions, and DT_RELR brings no symbol.
if(ORVANE_LINKER_PACKS_RELATIVE_RELOCS)
    set(CPACK_DEBIAN_CONVERT_PACKAGE_DEPENDS "libc6 (>= 2.36)")
    string(APPEND CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
include(CPack)
