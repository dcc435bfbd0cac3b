# SPDX-License-Identifier: MIT
# include/quor/version.h spells out the version of project() for the compiler; a release
# that bumps one and forgets the other stops here.
file(STRINGS ${PROJECT_SOURCE_DIR}/include/quor/version.h version_lines
     REGEX "^#define QUOR_VERSION_(MAJOR|MINOR|PATCH) ")
set(header_version "")
foreach(part MAJOR MINOR PATCH)
  foreach(line IN LISTS version_lines)
    if(line MATCHES "^#define QUOR_VERSION_${part} ([0-9]+)")
      list(APPEND header_version ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(JOIN header_version "." header_version)
if(NOT header_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR
    "include/quor/version.h says ${header_version}, project() says ${PROJECT_VERSION}")
endif()
