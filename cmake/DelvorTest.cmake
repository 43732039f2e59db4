# delvor_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [LABEL <label>])
# One Qt Test executable per unit. Every test runs with a German locale and an
# empty temporary home (set up by the test support library); GUI tests offscreen.
function(delvor_add_test)
  cmake_parse_arguments(T "GUI" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} delvor_testsupport Qt6::Test)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "LC_ALL=de_DE.UTF-8" "LANG=de_DE.UTF-8" "QT_QPA_PLATFORM=offscreen"
          "DELVOR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" "DELVOR_BIN_DIR=${DELVOR_BIN_DIR}")
  if(NOT T_LABEL)
    get_filename_component(T_DIR ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    get_filename_component(T_LABEL ${T_DIR} NAME)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABEL}" TIMEOUT 300)
endfunction()
