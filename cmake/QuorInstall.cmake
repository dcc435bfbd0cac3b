# SPDX-License-Identifier: MIT
# cmake --install: the libraries, the public headers, the CMake package (QuorConfig.cmake,
# components Engine and Widgets), the pkg-config files quor.pc and quor-widgets.pc.
include(CMakePackageConfigHelpers)

set(QUOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quor)
set(QUOR_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS QuorEngine EXPORT QuorEngineTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Engine NAMELINK_COMPONENT Engine
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Engine)
install(EXPORT QuorEngineTargets NAMESPACE Quor:: DESTINATION ${QUOR_CMAKE_DIR}
  COMPONENT Engine)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quor DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT Engine
  PATTERN "ui" EXCLUDE PATTERN "pickers" EXCLUDE PATTERN "conditions" EXCLUDE
  PATTERN "widgets.h" EXCLUDE)

if(QUOR_WIDGETS)
  install(TARGETS QuorWidgets EXPORT QuorWidgetsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Widgets NAMELINK_COMPONENT Widgets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Widgets)
  install(EXPORT QuorWidgetsTargets NAMESPACE Quor:: DESTINATION ${QUOR_CMAKE_DIR}
    COMPONENT Widgets)
  foreach(folder ui pickers conditions)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quor/${folder}
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor COMPONENT Widgets)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/include/quor/widgets.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quor COMPONENT Widgets)
endif()

configure_package_config_file(cmake/QuorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuorConfig.cmake INSTALL_DESTINATION ${QUOR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuorConfig.cmake ${PROJECT_BINARY_DIR}/QuorConfigVersion.cmake
  DESTINATION ${QUOR_CMAKE_DIR} COMPONENT Engine)

# The .pc files find the prefix from their own place, so a package installed with
# `cmake --install --prefix` elsewhere than configured still points at itself.
string(REGEX REPLACE "[^/]+" ".." QUOR_PC_TO_PREFIX "${QUOR_PKGCONFIG_DIR}")
configure_file(cmake/quor.pc.in ${PROJECT_BINARY_DIR}/quor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quor.pc DESTINATION ${QUOR_PKGCONFIG_DIR} COMPONENT Engine)
if(QUOR_WIDGETS)
  configure_file(cmake/quor-widgets.pc.in ${PROJECT_BINARY_DIR}/quor-widgets.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/quor-widgets.pc DESTINATION ${QUOR_PKGCONFIG_DIR}
    COMPONENT Widgets)
endif()
