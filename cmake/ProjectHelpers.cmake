# Small helpers shared by every folder.

set(PROJECT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Third-party font files are kept beside a checkout, not in it; tests that read them skip
# when the folder is missing (tests/support/shared_fixtures.h, which also reads an
# environment variable of the same name at run time).
cmake_path(GET PROJECT_SOURCE_DIR PARENT_PATH _ferrow_parent)
set(FERROW_FIXTURES_DIR "${_ferrow_parent}/shared/fixtures" CACHE PATH
    "Folder of the shared real-world font files (tests needing them skip when it is missing)")

# project_library(NAME SOURCES... [LINKS libs...])
# A static library whose includes are written from the repository root.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# project_tests(NAME SOURCES... LINKS libs...)
# One GoogleTest executable per library, discovered by ctest.
function(project_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS} -Wno-conversion)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    FERROW_FIXTURES_DIR="${FERROW_FIXTURES_DIR}"
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# project_qt_tests(NAME SOURCES... LINKS libs...)
# A GoogleTest executable for widgets: its main (tests/support/qt_test_main.cpp) creates
# the QApplication, on the offscreen platform unless QT_QPA_PLATFORM names another one
# (a test under Xvfb sets "xcb").
function(project_qt_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT TARGET project_qt_test_main)
    add_library(project_qt_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_compile_options(project_qt_test_main PRIVATE ${PROJECT_WARNINGS})
    target_link_libraries(project_qt_test_main PUBLIC Qt6::Widgets Qt6::Test GTest::gtest)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS} -Wno-conversion)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} project_qt_test_main)
  target_compile_definitions(${name} PRIVATE
    FERROW_FIXTURES_DIR="${FERROW_FIXTURES_DIR}"
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
