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
