# delvor_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [LABEL <label>])
# One Qt Test executable per unit. Every test runs with a German locale, German
# local time (with its summer time) and an empty temporary home (set up by the test support library); GUI tests offscreen.
function(delvor_add_test)
  cmake_parse_arguments(T "GUI" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} delvor_testsupport Qt6::Test)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "LC_ALL=de_DE.UTF-8" "LANG=de_DE.UTF-8" "TZ=Europe/Berlin" "QT_QPA_PLATFORM=offscreen"
          "DELVOR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" "DELVOR_BIN_DIR=${DELVOR_BIN_DIR}")
  if(NOT T_LABEL)
    get_filename_component(T_DIR ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    get_filename_component(T_LABEL ${T_DIR} NAME)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABEL}" TIMEOUT 300)
endfunction()

# delvor_add_library(<name> <dir> LIBS <libs...>): a static library of every
# .cpp/.h directly in <dir>.
function(delvor_add_library NAME DIR)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${DIR}/*.cpp ${DIR}/*.h)
  add_library(${NAME} STATIC ${srcs})
  target_include_directories(${NAME} PUBLIC ${DIR})
  target_link_libraries(${NAME} PUBLIC ${L_LIBS})
endfunction()

# delvor_add_folder_tests(LIBS <libs...> [GUI_LIBS <libs...>]): every test_*.cpp of
# the current folder is a test linking LIBS; every gui_*.cpp one linking GUI_LIBS.
function(delvor_add_folder_tests)
  cmake_parse_arguments(F "" "" "LIBS;GUI_LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    delvor_add_test(NAME ${n} SOURCES ${t} LIBS ${F_LIBS})
  endforeach()
  file(GLOB guis CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui_*.cpp)
  foreach(t ${guis})
    get_filename_component(n ${t} NAME_WE)
    delvor_add_test(NAME ${n} SOURCES ${t} LIBS ${F_GUI_LIBS} GUI)
  endforeach()
endfunction()
