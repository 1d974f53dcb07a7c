# The steps of an install of the program that CMake's own install rules do not take, run by
# `cmake --install` and by CPack (see Packaging.cmake): the check that the build is complete, the
# desktop entry and the shell's way to the program for the prefix installed to, and the record of
# what the install put under the prefix, which scripts/uninstall.sh reads.
#
# An install into a staging folder (DESTDIR, as CPack makes one) is a package's: the package's
# own manager knows its files, and no record is kept.

cmake_policy(VERSION 3.25)

# Ends the install before it installs anything where a file it takes from the build is missing.
function(queens_check_built build_folder)
  set(missing)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${file}")
      list(APPEND missing "${file}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "The build is not complete; nothing was installed. Missing:\n  ${missing}\n"
                        "Build everything first: cmake --build ${build_folder}")
  endif()
endfunction()

function(queens_staged out)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The prefix installed to, without a trailing slash.
function(queens_prefix out)
  cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}")
  string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()

# Notes which folders the install will find already there: the prefix, the given folders under it
# with the folders above them, and every folder inside them. Only the folders an install makes
# are removed with it.
function(queens_note_existing_folders)
  queens_staged(staged)
  if(staged)
    return()
  endif()
  queens_prefix(prefix)
  set(existing)
  foreach(folder IN LISTS ARGN)
    set(path "${prefix}/${folder}")
    while(NOT path STREQUAL prefix)
      if(IS_DIRECTORY "${path}")
        list(APPEND existing "${path}")
      endif()
      cmake_path(GET path PARENT_PATH path)
    endwhile()
    if(IS_DIRECTORY "${prefix}/${folder}")
      file(GLOB_RECURSE inside LIST_DIRECTORIES true "${prefix}/${folder}/*")
      foreach(entry IN LISTS inside)
        if(IS_DIRECTORY "${entry}")
          list(APPEND existing "${entry}")
        endif()
      endforeach()
    endif()
  endforeach()
  if(IS_DIRECTORY "${prefix}")
    list(APPEND existing "${prefix}")
  endif()
  set_property(GLOBAL PROPERTY QUEENS_EXISTING_FOLDERS "${existing}")
endfunction()

# The program's folder under a prefix other than the system's (~/.local) is on no one's PATH:
# the shell finds the program through a link in the prefix's bin folder, which a user's login
# puts on the PATH (~/.local/bin). The menu finds it by the full path the desktop entry names.
function(queens_install_program_access program_folder program_name desktop_entry entry_folder
         build_folder)
  queens_prefix(prefix)
  set(program "${prefix}/${program_folder}/${program_name}")
  set(system_prefix FALSE)
  if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local")
    set(system_prefix TRUE)
  endif()

  if(NOT system_prefix AND NOT program_folder STREQUAL "bin")
    set(link "$ENV{DESTDIR}${prefix}/bin/${program_name}")
    file(RELATIVE_PATH target "${prefix}/bin" "${program}")
    message(STATUS "Installing: ${link} -> ${target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${prefix}/bin")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
  endif()

  # Debian's PATH has /usr/games: the package's entry names the program alone. A desktop entry
  # quotes a path with characters other than these, and escapes four of them within the quotes.
  set(command "${program_name}")
  if(NOT prefix STREQUAL "/usr")
    set(command "${program}")
    if(NOT command MATCHES "^[A-Za-z0-9/._+-]+$")
      string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
      set(command "\"${command}\"")
    endif()
    # The value of a key escapes a backslash once more.
    string(REPLACE "\\" "\\\\" command "${command}")
  endif()
  file(READ "${desktop_entry}" entry)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${command}" entry "${entry}")
  cmake_path(GET desktop_entry FILENAME entry_name)
  set(made "${build_folder}/installed-entry/${entry_name}")
  file(WRITE "${made}" "${entry}")
  file(INSTALL DESTINATION "${prefix}/${entry_folder}" TYPE FILE FILES "${made}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# Writes the record of the install under the prefix: a line for every file installed, then one
# for every folder the install made, each relative to the prefix, a folder's with a slash at its
# end. An install over an earlier one keeps the earlier record's files and folders.
function(queens_write_install_record record)
  queens_staged(staged)
  if(staged)
    return()
  endif()
  queens_prefix(prefix)
  set(record_path "${prefix}/${record}")
  get_property(existing GLOBAL PROPERTY QUEENS_EXISTING_FOLDERS)

  set(files)
  set(folders)
  if(EXISTS "${record_path}")
    file(STRINGS "${record_path}" earlier REGEX "^[^#]")
    foreach(line IN LISTS earlier)
      if(line MATCHES "/$")
        list(APPEND folders "${line}")
      elseif(EXISTS "${prefix}/${line}" OR IS_SYMLINK "${prefix}/${line}")
        list(APPEND files "${line}")
      endif()
    endforeach()
  endif()
  foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    file(RELATIVE_PATH relative "${prefix}" "${path}")
    list(APPEND files "${relative}")
    cmake_path(GET path PARENT_PATH folder)
    while(NOT folder IN_LIST existing)
      file(RELATIVE_PATH relative "${prefix}" "${folder}")
      if(relative STREQUAL "")
        set(relative ".")
      endif()
      list(APPEND folders "${relative}/")
      if(folder STREQUAL prefix)
        break()
      endif()
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_ITEM files "${record}")
  list(SORT files)
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)

  set(lines "# queens puzzle, installed under this prefix: scripts/uninstall.sh removes it"
      ${files} ${folders})
  list(JOIN lines "\n" content)
  message(STATUS "Installing: ${record_path}")
  file(WRITE "${record_path}" "${content}\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${record_path}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
