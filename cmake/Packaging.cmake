# What `cmake --install` installs: the program and its site, and what the free desktops and
# Debian expect beside it: the desktop entry, the icon in the hicolor theme, the software-centre
# metadata, the manual page, the copyright and the changelog. And the Debian package of all
# that: `cpack` in the build folder. The install's own steps are in InstallSteps.cmake.

set(packaging_resources ${PROJECT_SOURCE_DIR}/resources)
set(packaging_docdir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})
set(packaging_site ${CMAKE_INSTALL_DATADIR}/queens-puzzle/site)
set(packaging_entries ${CMAKE_INSTALL_DATADIR}/applications)
set(packaging_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(packaging_metainfo ${CMAKE_INSTALL_DATADIR}/metainfo)
set(packaging_manual ${CMAKE_INSTALL_MANDIR}/man6)

set(QUEENS_DESKTOP_ENTRY ${packaging_resources}/queens-puzzle.desktop)
# The project's home page on the web, for the software centres and the package; the program's
# own pages ship with it (QUEENS_HOME_PAGE_URL).
set(QUEENS_PROJECT_HOMEPAGE "https://queenspuzzle.nl/" CACHE STRING
    "Address of the project's home page in the software-centre metadata and the package")
set(QUEENS_METAINFO ${PROJECT_BINARY_DIR}/nl.queenspuzzle.QueensPuzzle.metainfo.xml)
configure_file(${packaging_resources}/nl.queenspuzzle.QueensPuzzle.metainfo.xml.in ${QUEENS_METAINFO}
               @ONLY)

# What the install takes from the build, all of it built with the program.
set(packaging_built $<TARGET_FILE:queens-puzzle> ${PROJECT_BINARY_DIR}/queens-puzzle.6.gz
    ${PROJECT_BINARY_DIR}/changelog.gz)
foreach(size IN LISTS QUEENS_ICON_SIZES)
  list(APPEND packaging_built ${QUEENS_ICON_FOLDER}/${size}x${size}/apps/queens-puzzle.png)
endforeach()
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cmake\")
  queens_check_built(\"${PROJECT_BINARY_DIR}\" \"${packaging_built}\")
  queens_note_existing_folders(${CMAKE_INSTALL_BINDIR} bin ${packaging_site} ${packaging_entries}
    ${packaging_icons} ${packaging_metainfo} ${packaging_manual} ${packaging_docdir})")

install(TARGETS queens-puzzle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUEENS_SITE_PAGES} DESTINATION ${packaging_site})
install(CODE "queens_install_program_access(${CMAKE_INSTALL_BINDIR} queens-puzzle
  ${QUEENS_DESKTOP_ENTRY} ${packaging_entries} \"${PROJECT_BINARY_DIR}\")")
install(DIRECTORY ${packaging_resources}/icons/hicolor ${QUEENS_ICON_FOLDER}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${QUEENS_METAINFO} DESTINATION ${packaging_metainfo})

# The copyright file in Debian's machine-readable format, made from LICENSE: its copyright line,
# and its licence text with the lines indented by one space and an empty line written as " .".
set(copyright_field ${QUEENS_COPYRIGHT})
string(FIND "${QUEENS_LICENCE}" "Permission is hereby granted" licence_start)
string(SUBSTRING "${QUEENS_LICENCE}" ${licence_start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
configure_file(${packaging_resources}/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${packaging_docdir})

# Debian wants the manual page and the changelog compressed, at the highest level and without
# the time of compression, so that the same sources give the same package.
set(compressed_documents)
foreach(document IN ITEMS queens-puzzle.6 debian/changelog)
  cmake_path(GET document FILENAME name)
  set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9 --no-name --stdout ${packaging_resources}/${document} > ${compressed}
    DEPENDS ${packaging_resources}/${document} VERBATIM)
  list(APPEND compressed_documents ${compressed})
endforeach()
add_custom_target(queens-puzzle-documents DEPENDS ${compressed_documents})
add_dependencies(queens-puzzle queens-puzzle-documents)
install(FILES ${PROJECT_BINARY_DIR}/queens-puzzle.6.gz DESTINATION ${packaging_manual})
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${packaging_docdir})
# Last: the record of what the install put under the prefix.
install(CODE "queens_write_install_record(${CMAKE_INSTALL_DATADIR}/queens-puzzle/installed-files)")

# The shipped program resolves all its symbols at start, so that its table of them is read-only.
target_link_options(queens-puzzle PRIVATE LINKER:-z,now)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "the queens puzzle developers <developers@queenspuzzle.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cover a chessboard with as few queens as possible")
set(CPACK_PACKAGE_DESCRIPTION [[
How many queens are needed, at least, to cover a chessboard? The queens may
not attack each other, and every square must be either occupied or attacked
by one of them.

Place and remove queens on the 8 x 8 board yourself, with grey strokes
showing which squares are attacked, or let the program search: it tries
placement after placement, visibly, until it finds a covering with at most
the number of queens chosen, or shows that there is none.

The program speaks Dutch and comes with its own help pages.]])
# The package's folders are open to all to read, whatever the umask of whoever packs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# queens-puzzle_<version>_<architecture>.deb, as Debian names packages.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUEENS_PROJECT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The layout is measured for the metrics of the Liberation fonts, and Qt shows no window without
# a platform plugin, which the Qt libraries only recommend.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# On a Wayland desktop the program runs natively, sharp at the desktop's scale, with Qt's Wayland
# plugin, and through XWayland without it. Qt opens the help and home pages with xdg-open; without
# a page opener the program can only say that a page cannot be opened.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
set(CPACK_QUEENS_PROGRAM_FOLDER ${CMAKE_INSTALL_BINDIR})
set(CPACK_QUEENS_STRIP ${CMAKE_STRIP})
set(CPACK_QUEENS_LINTIAN_OVERRIDES ${packaging_resources}/debian/lintian-overrides)

include(CPack)
