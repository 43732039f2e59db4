# delvor_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [LABEL <label>] [TEILE <n>])
# One Qt Test executable per unit. Every test runs with a German locale, German
# local time (with its summer time) and an empty temporary home (set up by the test support library); GUI tests offscreen.
# With TEILE (or DELVOR_TEILE_<name> set where a folder's tests are added) its
# cases run as n ctest entries <name>_teil1 … side by side, each a share of its
# functions and rows (TestTeil.h): a program that would take more than a third
# of its limit on a busy machine.
function(delvor_add_test)
  cmake_parse_arguments(T "GUI" "NAME;LABEL;TEILE" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TEILE AND DEFINED DELVOR_TEILE_${T_NAME})
    set(T_TEILE ${DELVOR_TEILE_${T_NAME}})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} delvor_testsupport Qt6::Test)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "LC_ALL=de_DE.UTF-8" "LANG=de_DE.UTF-8" "TZ=Europe/Berlin" "QT_QPA_PLATFORM=offscreen"
          "DELVOR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data" "DELVOR_BIN_DIR=${DELVOR_BIN_DIR}")
  if(NOT T_LABEL)
    get_filename_component(T_DIR ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    get_filename_component(T_LABEL ${T_DIR} NAME)
  endif()
  if(T_TEILE)
    foreach(i RANGE 1 ${T_TEILE})
      add_test(NAME ${T_NAME}_teil${i} COMMAND ${T_NAME})
      set_tests_properties(${T_NAME}_teil${i} PROPERTIES ENVIRONMENT "${env};DELVOR_TEST_TEIL=${i}/${T_TEILE}"
                           LABELS "${T_LABEL}" TIMEOUT 300)
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABEL}" TIMEOUT 300)
  endif()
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

# delvor_moc_nach_bedarf(<target>): moc runs for <target> only when one of its
# sources declares a meta-object class; the others are spared the code
# generation step and its compile. The first such class in a target that had
# none shows as a missing vtable at link time: run CMake once more.
function(delvor_moc_nach_bedarf TARGET)
  get_target_property(srcs ${TARGET} SOURCES)
  get_target_property(dir ${TARGET} SOURCE_DIR)
  foreach(f ${srcs})
    if(NOT IS_ABSOLUTE ${f})
      set(f ${dir}/${f})
    endif()
    if(f MATCHES "\\.(h|cpp)$" AND EXISTS ${f})
      file(STRINGS ${f} treffer REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(treffer)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${TARGET} PROPERTIES AUTOMOC OFF)
endfunction()

# delvor_moc_ueberall_nach_bedarf(<dir>): the same for every library and
# program of <dir> and the folders below it.
function(delvor_moc_ueberall_nach_bedarf DIR)
  get_property(ziele DIRECTORY ${DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(z ${ziele})
    get_target_property(art ${z} TYPE)
    if(art STREQUAL "STATIC_LIBRARY" OR art STREQUAL "EXECUTABLE")
      delvor_moc_nach_bedarf(${z})
    endif()
  endforeach()
  get_property(unter DIRECTORY ${DIR} PROPERTY SUBDIRECTORIES)
  foreach(u ${unter})
    delvor_moc_ueberall_nach_bedarf(${u})
  endforeach()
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
