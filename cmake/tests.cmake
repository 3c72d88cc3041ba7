# GoogleTest, and the one way a test program is made: its sources, the tests/ folder for the
# support headers, the golden transcripts' folder, the libraries it tests, and its tests listed
# for ctest.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

function(orvanto_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${target} ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE ORVANTO_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden")
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# The layers' rules for includes (tests/layers/include_rules.h), checked on this source tree by a
# test of every ctest run, and the checker's own tests on planted trees.
add_library(orvanto_include_rules STATIC tests/layers/include_rules.cpp)
target_include_directories(orvanto_include_rules PUBLIC ${PROJECT_SOURCE_DIR}/tests)
add_executable(orvanto_include_check tests/layers/include_check.cpp)
target_link_libraries(orvanto_include_check PRIVATE orvanto_include_rules)
add_test(NAME include_rules COMMAND orvanto_include_check ${PROJECT_SOURCE_DIR})
orvanto_test_program(orvanto_layers_tests SOURCES tests/layers/include_rules_test.cpp LIBRARIES orvanto_include_rules)
