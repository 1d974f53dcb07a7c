# Writes the page's service worker from its template: the files it keeps, each with its SHA-256,
# and the version that names its cache, derived from all of them and from the template, so that
# a build with any file changed gets a cache of its own.
#
# cmake -DFOLDER=<page folder> -DFILES=<file naming the kept files, one a line, relative to FOLDER>
#       -DTEMPLATE=<service-worker.js.in> -DOUTPUT=<service-worker.js> -P ServiceWorker.cmake
file(STRINGS ${FILES} names)
file(SHA256 ${TEMPLATE} content)
set(entries)
foreach(name IN LISTS names)
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND content " ${name} ${digest}")
  list(APPEND entries "  ['${name}', '${digest}'],")
endforeach()
string(SHA256 version "${content}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN entries "\n" PAGE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
