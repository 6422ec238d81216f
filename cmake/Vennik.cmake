# SPDX-License-Identifier: GPL-3.0-or-later
# Shared build settings: warnings on our own code, as errors with VENNIK_WERROR,
# optional sanitizers.

if(VENNIK_SANITIZE AND VENNIK_TSAN)
  message(FATAL_ERROR "VENNIK_SANITIZE and VENNIK_TSAN cannot be combined")
endif()
if(VENNIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VENNIK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Errors only in the project's own builds: another compiler's new warning
# must not stop someone building the sources.
function(vennik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VENNIK_WERROR}>:-Werror>)
endfunction()

# A layer is one static library built from the .cpp files of its folder. The
# dependency direction util <- card <- data <- app is fixed by what each links.
function(vennik_layer name)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  vennik_warnings(${name})
endfunction()

# A program that loads the modules lies in the build tree where it is
# installed below the prefix; a module likewise.
function(vennik_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VENNIK_PROGRAM_OUTPUT_DIR})
endfunction()
function(vennik_module target)
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VENNIK_MODULE_OUTPUT_DIR})
  # Read-only like any library: a module is loaded, never run.
  install(TARGETS ${target} LIBRARY DESTINATION ${VENNIK_MODULE_DIR} COMPONENT viewer
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
# The viewer's link, for the program and the start-up benchmark's copy of
# it: Qt's libraries first in its list of needed libraries, ahead of
# pcsc-lite and ICU. The loader looks each symbol of every library up in the
# libraries in that order, and nearly all are Qt's or the C and C++
# runtimes'; with pcsc-lite and ICU ahead, each lookup tried them first
# (0.5 M of the 16.6 M instructions the loader spent before the first paint).
function(vennik_viewer_links target)
  target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Gui Qt6::Core vennik_app)
endfunction()
# Test programs, benchmarks and fuzz targets lie elsewhere in the build
# tree: they load the build's modules from where the build puts them.
function(vennik_loads_build_modules target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/BuildTreeModules.cpp)
  target_compile_definitions(${target} PRIVATE
    VENNIK_BUILD_MODULE_DIR="${VENNIK_MODULE_OUTPUT_DIR}")
  target_link_libraries(${target} PRIVATE vennik_data)
endfunction()

# One GoogleTest executable per test folder, from every .cpp file in it.
# MAIN names the library with its main (tests/support), GoogleTest's own
# when not given.
function(vennik_test_folder name)
  cmake_parse_arguments(T "" "LABEL;MAIN" "LINKS" ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN GTest::gtest_main)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LINKS} vennik_test_support GTest::gtest ${T_MAIN})
  vennik_loads_build_modules(${name})
  vennik_warnings(${name})
  # One CTest test per executable: a sanitizer build starts slowly, and a
  # process per case would multiply that by hundreds.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
