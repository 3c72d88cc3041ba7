# GoogleTest, the tests' support library (tests/support: sessions on the virtual host, the golden
# files, text search, the reference number format) and the one way a test program is made: its
# sources, the libraries it tests, definitions and targets it needs, and its tests listed for ctest,
# a skipped test counted as skipped.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB ORVANTO_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS tests/support/*.cpp)
list(FILTER ORVANTO_TEST_SUPPORT_SOURCES EXCLUDE REGEX "_test\\.cpp$")
add_library(orvanto_test_support STATIC ${ORVANTO_TEST_SUPPORT_SOURCES})
target_include_directories(orvanto_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(orvanto_test_support PUBLIC ORVANTO_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/tests/golden")
target_link_libraries(orvanto_test_support PUBLIC orvanto_shell orvanto_virtual orvanto_view GTest::gtest)

# TEST_PROPERTIES: more properties of its tests, such as the end-to-end tests' label and timeout.
function(orvanto_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;TEST_PROPERTIES")
  add_executable(${target} ${arg_SOURCES})
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} orvanto_test_support GTest::gtest GTest::gtest_main)
  if(arg_DEPENDS)
    add_dependencies(${target} ${arg_DEPENDS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ${arg_TEST_PROPERTIES})
endfunction()

# The in-process suite: the layers of the program, and the support itself, on the virtual host.
file(GLOB ORVANTO_TEST_SOURCES CONFIGURE_DEPENDS tests/machine/*.cpp tests/console/*.cpp
  tests/calc/*.cpp tests/shell/*.cpp tests/support/*_test.cpp)
# The source tree is read by the check of the texts that describe the calculations.
orvanto_test_program(orvanto_tests SOURCES ${ORVANTO_TEST_SOURCES} LIBRARIES orvanto_virtual
  DEFINITIONS ORVANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The golden picture of the intro comes from the whole program on the virtual host.
file(GLOB ORVANTO_VIEW_TEST_SOURCES CONFIGURE_DEPENDS tests/view/*.cpp)
orvanto_test_program(orvanto_view_tests SOURCES ${ORVANTO_VIEW_TEST_SOURCES} LIBRARIES orvanto_view orvanto_virtual)

# The parts any host may share, and those any POSIX host may share.
file(GLOB ORVANTO_SHARED_TEST_SOURCES CONFIGURE_DEPENDS tests/shared/*.cpp)
orvanto_test_program(orvanto_shared_tests SOURCES ${ORVANTO_SHARED_TEST_SOURCES} LIBRARIES orvanto_shared)
if(TARGET orvanto_posix)
  file(GLOB ORVANTO_POSIX_TEST_SOURCES CONFIGURE_DEPENDS tests/posix/*.cpp)
  orvanto_test_program(orvanto_posix_tests SOURCES ${ORVANTO_POSIX_TEST_SOURCES} LIBRARIES orvanto_posix)
endif()

# The layers' rules for includes (tests/layers/include_rules.h), on this source tree and on
# planted trees.
file(GLOB ORVANTO_LAYERS_TEST_SOURCES CONFIGURE_DEPENDS tests/layers/*.cpp)
orvanto_test_program(orvanto_layers_tests SOURCES ${ORVANTO_LAYERS_TEST_SOURCES}
  DEFINITIONS ORVANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The linker's rules (cmake/layers.cmake), on a planted tree built with the same compiler.
if(NOT EMSCRIPTEN AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME LinkCheck.ACallDeclaredByHandIntoAHostFailsToLinkWithTheRule
    COMMAND ${PROJECT_SOURCE_DIR}/tests/layers/link_check_test.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER})
endif()
