# SPDX-License-Identifier: MIT
# Quor::Engine (libquor, no Qt) and Quor::Widgets (libquor-widgets, Qt 6 Widgets): the
# libraries an application links, built from the objects of the internal layers. Shared
# libraries (BUILD_SHARED_LIBS, on by default) export only what QUOR_EXPORT marks; a static
# build holds the same objects.

# The install folders (CMAKE_INSTALL_INCLUDEDIR, CMAKE_INSTALL_LIBDIR) are needed below, so
# they are defined here, whether or not a package found earlier (Qt) defined them already.
include(GNUInstallDirs)

set(quor_public_include
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# quor_public_library(TARGET OUTPUT_NAME EXPORT_NAME LAYERS ...): a library of the objects of
# the given layers.
function(quor_public_library target output export_name)
  set(objects "")
  foreach(layer IN LISTS ARGN)
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()
  add_library(${target} ${objects})
  add_library(Quor::${export_name} ALIAS ${target})
  add_dependencies(${target} ${ARGN})
  target_include_directories(${target} INTERFACE ${quor_public_include})
  target_compile_features(${target} INTERFACE cxx_std_17)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output}
    EXPORT_NAME ${export_name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET hidden)
  if(BUILD_SHARED_LIBS AND NOT (QUOR_SANITIZE OR QUOR_TSAN OR QUOR_FUZZ))
    # A symbol of another layer that the engine does not export fails here, not in the
    # application's link. (The sanitizers' run-time comes with the program instead.)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

quor_public_library(QuorEngine quor Engine
  quor_rtl quor_db quor_catalogue quor_engine quor_functions)
target_link_libraries(QuorEngine PRIVATE ICU::uc ICU::i18n ICU::data SQLite::SQLite3
  Threads::Threads)

if(QUOR_WIDGETS)
  quor_public_library(QuorWidgets quor-widgets Widgets quor_ui quor_pickers quor_conditions
    quor_models quor_editor)
  target_link_libraries(QuorWidgets PUBLIC QuorEngine Qt6::Widgets)
  # Installed beside libquor, which it loads.
  set_target_properties(QuorWidgets PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
