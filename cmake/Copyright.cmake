# The project's copyright, read from LICENSE, for the papers that name it: Debian's copyright file
# and the Windows program's and installer's version resources.
#   QUEENS_LICENCE            the text of LICENSE
#   QUEENS_COPYRIGHT          its copyright line after "Copyright (c) ": the years and the holders
#   QUEENS_COPYRIGHT_HOLDERS  the holders alone, who publish the program
file(READ ${PROJECT_SOURCE_DIR}/LICENSE QUEENS_LICENCE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT QUEENS_LICENCE MATCHES "Copyright \\(c\\) ([0-9, -]*[0-9] ([^\n]+))")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <years> <holders>\"")
endif()
set(QUEENS_COPYRIGHT ${CMAKE_MATCH_1})
set(QUEENS_COPYRIGHT_HOLDERS ${CMAKE_MATCH_2})
