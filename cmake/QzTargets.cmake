# Shared compile settings and helpers for the project's libraries.

add_library(qz_warnings INTERFACE)
target_compile_options(qz_warnings INTERFACE -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)

# qz_library(NAME DIR DEPS...): a static library of every .cpp in DIR (not recursive).
function(qz_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE qz_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Test programs compile their sources in batches (one translation unit per batch), so the
# GoogleTest and fixture headers are parsed once per batch rather than once per file. 1 turns
# the batches off (one unit per file, e.g. to find a file that misses an include).
set(QZ_TEST_BATCH_SIZE 8 CACHE STRING "Test sources per unity-build translation unit")

# qz_test(NAME DIR [DEMO_TEMPLATE] DEPS...): one GoogleTest program of every .cpp in DIR,
# registered with CTest. DEMO_TEMPLATE: its tests copy the demo template, so it links
# qz_testsupport_demo and its tests need the fixture that writes the template (tests/testsupport).
function(qz_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _test "DEMO_TEMPLATE" "" "")
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${_test_UNPARSED_ARGUMENTS} qz_testsupport GTest::gtest
    GTest::gmock GTest::gtest_main qz_warnings)
  if(_test_DEMO_TEMPLATE)
    target_link_libraries(${name} PRIVATE qz_testsupport_demo)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(QZ_TEST_BATCH_SIZE GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${QZ_TEST_BATCH_SIZE})
  endif()
  set(_properties ENVIRONMENT "QZ_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(_test_DEMO_TEMPLATE)
    list(APPEND _properties FIXTURES_REQUIRED demo_template
      ENVIRONMENT_MODIFICATION "QZ_DEMO_TEMPLATE=set:${QZ_DEMO_TEMPLATE}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_properties})
endfunction()
