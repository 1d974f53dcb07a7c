# Run by CPack on the files staged for the Debian package, to lay them out as Debian keeps them.

# Games live in /usr/games, so the programs' folder becomes games. The program finds its pages by
# a path relative to its own folder, which holds as long as both folders lie one level below the
# prefix.
if(NOT CPACK_QUEENS_PROGRAM_FOLDER MATCHES "^[^/]+$")
  message(FATAL_ERROR "The programs' folder '${CPACK_QUEENS_PROGRAM_FOLDER}' is not one level "
                      "below the prefix, where the package's games folder is.")
endif()
set(staged_prefix ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${staged_prefix}/${CPACK_QUEENS_PROGRAM_FOLDER} ${staged_prefix}/games)

# Stripped as Debian's own tools strip programs: the symbols, and the compiler's comments and
# notes.
file(GLOB programs ${staged_prefix}/games/*)
execute_process(
  COMMAND ${CPACK_QUEENS_STRIP} --remove-section=.comment --remove-section=.note ${programs}
  COMMAND_ERROR_IS_FATAL ANY)

# What lintian is told about the few findings that are intended, each with its reason.
configure_file(${CPACK_QUEENS_LINTIAN_OVERRIDES}
               ${staged_prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME} COPYONLY)
