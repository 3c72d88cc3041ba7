# The graphics screen as real pixels, for the back ends that draw them (a canvas, sixel or kitty
# images): the 8 x 8 font and the picture of the bit map with its characters. Pure: no terminal,
# window or real time, so every edition can link it.
add_library(orvanto_pixel_picture STATIC src/host/view/font_8x8.cpp src/host/view/pixel_picture.cpp)
target_link_libraries(orvanto_pixel_picture PUBLIC orvanto_core)

if(ORVANTO_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The golden picture of the intro comes from the whole program on the virtual host.
  file(GLOB ORVANTO_VIEW_PIXEL_TEST_SOURCES CONFIGURE_DEPENDS tests/view/*.cpp)
  add_executable(orvanto_view_pixel_tests ${ORVANTO_VIEW_PIXEL_TEST_SOURCES} tests/support/session.cpp)
  target_include_directories(orvanto_view_pixel_tests PRIVATE tests)
  target_compile_definitions(orvanto_view_pixel_tests PRIVATE
    ORVANTO_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/golden")
  target_link_libraries(orvanto_view_pixel_tests PRIVATE
    orvanto_pixel_picture orvanto_virtual GTest::gtest GTest::gtest_main)
  gtest_discover_tests(orvanto_view_pixel_tests DISCOVERY_TIMEOUT 60)
endif()
