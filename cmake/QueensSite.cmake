# The program's own small site, which the two picture links open. The program looks for it in a
# folder "site" beside itself, which is where it lies in the build tree, and in the data folder
# where it is installed.
set(QUEENS_SITE_PAGES
  ${PROJECT_SOURCE_DIR}/site/queens-nl.html
  ${PROJECT_SOURCE_DIR}/site/index.html)

# Copies the site into a folder "site" in the given directory, beside the programs built there.
function(queens_copy_site_beside_programs_in directory)
  foreach(page IN LISTS QUEENS_SITE_PAGES)
    cmake_path(GET page FILENAME name)
    configure_file(${page} ${directory}/site/${name} COPYONLY)
  endforeach()
endfunction()
