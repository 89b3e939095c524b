# Build helpers: every subsystem folder is globbed, so adding a file needs no CMake edit.
#   src/<name>/*.cpp      -> static library tv_<name>     (Qt Core/Gui only, runs headless)
#   src/<name>/ui/*.cpp   -> static library tv_<name>_ui  (Qt Widgets, the windows)
#   tests/<name>/*.cpp    -> test executable tv_<name>_tests
#   tests/<name>/ui/*.cpp -> test executable tv_<name>_ui_tests (QApplication, offscreen)

set(TV_ALL_MODEL_LIBS "" CACHE INTERNAL "")
set(TV_ALL_UI_LIBS "" CACHE INTERNAL "")

function(tv_subsystem name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${name})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/tv_${name}_stub.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// empty until the subsystem has sources\n")  # rewritten only when it differs
    set(srcs ${stub})
  endif()
  add_library(tv_${name} STATIC ${srcs} ${hdrs})
  target_include_directories(tv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tv_${name} PUBLIC ${A_DEPS} Qt6::Core Qt6::Gui)
  target_compile_options(tv_${name} PRIVATE ${TV_WARNINGS})

  file(GLOB uisrcs CONFIGURE_DEPENDS ${dir}/ui/*.cpp)
  file(GLOB uihdrs CONFIGURE_DEPENDS ${dir}/ui/*.h)
  if(NOT uisrcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/tv_${name}_ui_stub.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// empty until the subsystem has windows\n")
    set(uisrcs ${stub})
  endif()
  set(uideps "")
  foreach(d ${A_DEPS})
    list(APPEND uideps ${d}_ui)
  endforeach()
  add_library(tv_${name}_ui STATIC ${uisrcs} ${uihdrs})
  target_link_libraries(tv_${name}_ui PUBLIC tv_${name} ${uideps} Qt6::Widgets Qt6::PrintSupport)
  target_compile_options(tv_${name}_ui PRIVATE ${TV_WARNINGS})

  set(TV_ALL_MODEL_LIBS ${TV_ALL_MODEL_LIBS} tv_${name} CACHE INTERNAL "")
  set(TV_ALL_UI_LIBS ${TV_ALL_UI_LIBS} tv_${name}_ui CACHE INTERNAL "")
endfunction()

function(tv_add_test_exe target main)
  add_executable(${target} ${ARGN} ${CMAKE_SOURCE_DIR}/tests/common/${main})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${target} PRIVATE
    TV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${TV_WARNINGS})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

function(tv_tests name)
  set(dir ${CMAKE_SOURCE_DIR}/tests/${name})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    tv_add_test_exe(tv_${name}_tests main_gui.cpp ${srcs})
    target_link_libraries(tv_${name}_tests PRIVATE tv_${name} tv_platform GTest::gtest Qt6::Gui)
  endif()
  file(GLOB uisrcs CONFIGURE_DEPENDS ${dir}/ui/*.cpp)
  if(uisrcs)
    tv_add_test_exe(tv_${name}_ui_tests main_widgets.cpp ${uisrcs})
    target_link_libraries(tv_${name}_ui_tests PRIVATE tv_${name}_ui GTest::gtest Qt6::Widgets Qt6::Test)
  endif()
endfunction()
