# The browser page installable as an app and playable offline: the icons its manifest names, and
# the service worker that keeps the page's files.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Renders every icon the manifest lists from the program's icon into the page folder, and sets
# <out_var> to their paths. A maskable icon is drawn on the manifest's background colour with the
# queen inside the central circle, of a radius of 40 % of its side, that every mask keeps: with
# her white edge she reaches 55 % of the picture's side from its centre, so she is drawn at 11/16
# of the side, where she reaches 38 %.
function(queens_render_manifest_icons manifest folder out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} fields)
  string(JSON background GET ${fields} background_color)
  string(JSON count LENGTH ${fields} icons)
  math(EXPR last "${count} - 1")
  set(icons)
  foreach(index RANGE ${last})
    string(JSON name GET ${fields} icons ${index} src)
    string(JSON sizes GET ${fields} icons ${index} sizes)
    string(JSON purpose ERROR_VARIABLE no_purpose GET ${fields} icons ${index} purpose)
    string(REGEX REPLACE "x.*" "" size ${sizes})
    set(icon ${folder}/${name})
    cmake_path(GET icon PARENT_PATH icon_folder)
    if(purpose STREQUAL "maskable")
      math(EXPR drawn "${size} * 11 / 16")
      math(EXPR margin "(${size} - ${drawn}) / 2")
      set(placing --page-width ${size} --page-height ${size} --left ${margin} --top ${margin}
        --width ${drawn} --height ${drawn} --background-color ${background})
    else()
      set(placing --width ${size} --height ${size})
    endif()
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
      COMMAND ${RSVG_CONVERT} ${placing} --output ${icon} ${QUEENS_ICON_SVG}
      DEPENDS ${QUEENS_ICON_SVG} ${manifest} VERBATIM)
    list(APPEND icons ${icon})
  endforeach()
  set(${out_var} ${icons} PARENT_SCOPE)
endfunction()

# Writes the service worker beside the page from its template, listing the given files (all in
# the page folder), and builds it with the page.
function(queens_write_service_worker template folder)
  set(names)
  foreach(file IN LISTS ARGN)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${folder} OUTPUT_VARIABLE name)
    string(APPEND names "${name}\n")
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/precached-files.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${names}")
  set(worker ${folder}/service-worker.js)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ServiceWorker.cmake)
  add_custom_command(OUTPUT ${worker}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DFILES=${list_file} -DTEMPLATE=${template}
      -DOUTPUT=${worker} -P ${script}
    DEPENDS ${ARGN} ${list_file} ${template} ${script} VERBATIM)
  add_custom_target(queens-web-service-worker ALL DEPENDS ${worker})
endfunction()
