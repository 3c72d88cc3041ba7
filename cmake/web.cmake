# The browser host. Its pure parts (the time conversions, the schedule the page has been sent) build
# everywhere and are unit-tested natively; the doors that talk to the page, the entry point and the
# site's JavaScript and wasm build with Emscripten only (tools/web).

# schedule/ holds the pure parts, page/ the doors that talk to the page.
orvanto_library(orvanto_web_logic FOLDERS host/web/schedule USES orvanto_machine orvanto_view)

if(EMSCRIPTEN)
  orvanto_library(orvanto_web FOLDERS host/web/page USES orvanto_web_logic orvanto_view orvanto_machine)

  # orvanto.js and orvanto.wasm, loaded by the page (web/page.js), which provides Module.page.
  add_executable(orvanto_site src/web_main.cpp)
  set_target_properties(orvanto_site PROPERTIES OUTPUT_NAME orvanto SUFFIX .js)
  target_link_libraries(orvanto_site PRIVATE orvanto_web orvanto_shell)
  # MPFR and GMP never reach a wait, but call their allocator through pointers, which Asyncify
  # would otherwise instrument them for, and everything that calls them.
  target_link_options(orvanto_site PRIVATE -sASYNCIFY "-sASYNCIFY_REMOVE=['mpfr_*','__gmp*','mpn_*']"
    -sENVIRONMENT=web)
elseif(ORVANTO_TESTS)
  file(GLOB ORVANTO_WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/web/*.cpp)
  orvanto_test_program(orvanto_web_tests SOURCES ${ORVANTO_WEB_TEST_SOURCES}
    LIBRARIES orvanto_web_logic)
endif()
