# Run by CPack on the files staged for the Debian package, to lay them out as Debian keeps them.

# Games live in /usr/games: the build's presets install the programs into "games".
if(NOT CPACK_QUEENS_PROGRAM_FOLDER STREQUAL "games")
  message(FATAL_ERROR "The programs are installed into '${CPACK_QUEENS_PROGRAM_FOLDER}', not into "
                      "'games' where Debian keeps games: configure with a preset, or with "
                      "-DCMAKE_INSTALL_BINDIR=games.")
endif()
set(staged_prefix ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# Stripped as Debian's own tools strip programs: the symbols, and the compiler's comments and
# notes.
file(GLOB programs ${staged_prefix}/games/*)
execute_process(
  COMMAND ${CPACK_QUEENS_STRIP} --remove-section=.comment --remove-section=.note ${programs}
  COMMAND_ERROR_IS_FATAL ANY)

# What lintian is told about the few findings that are intended, each with its reason.
configure_file(${CPACK_QUEENS_LINTIAN_OVERRIDES}
               ${staged_prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME} COPYONLY)
