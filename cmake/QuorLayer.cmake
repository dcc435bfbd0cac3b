# SPDX-License-Identifier: MIT
# quor_layer(NAME DEPENDS ...): a static library made of every .cpp file of the folder.
# New source files are picked up on the next build without editing any list.
#
# The layers are the project's internals: the tests, the command line and the demo link them
# and see every symbol. The public libraries (Quor::Engine, Quor::Widgets) are built from the
# same objects, compiled with hidden symbols, so that only what QUOR_EXPORT marks is exported.
# A layer finds its own headers and the public ones (include/quor/<layer>/) by the same
# "layer/name.h" path.
function(quor_layer name)
  cmake_parse_arguments(L "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # The layer's public headers belong to it too: moc reads those with Q_OBJECT.
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${PROJECT_SOURCE_DIR}/include/quor/${folder}/*.h)
  if(L_QT)
    file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  if(NOT sources)
    # A layer whose first files are still to come builds as an empty library.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${sources} "// empty layer\n")
  endif()
  add_library(${name} STATIC ${sources} ${headers} ${resources})
  target_include_directories(${name} PUBLIC
    ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/include/quor)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  if(L_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# quor_test(NAME LIBS ...): one GoogleTest executable of the .cpp files of the folder.
function(quor_test name)
  cmake_parse_arguments(T "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QUOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUOR_BIN_DIR=${PROJECT_BINARY_DIR}/bin")
endfunction()
