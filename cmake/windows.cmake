# The Windows console edition, cross-built with mingw-w64 (cmake/x86_64-w64-mingw32.cmake): the
# console host (host/windows: the console's screen buffer and key records, the control events,
# waveOut, the spooler), orvanto.exe, and the tests of the host's parts, which run under Wine.
orvanto_library(orvanto_windows
  FOLDERS host/windows
  USES orvanto_shared orvanto_view orvanto_machine
  LIBRARIES winspool winmm)

add_executable(orvanto src/windows_main.cpp)
target_link_libraries(orvanto PRIVATE orvanto_windows orvanto_shell shell32)

if(ORVANTO_TESTS)
  file(GLOB ORVANTO_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS tests/windows/*.cpp)
  orvanto_test_program(orvanto_windows_tests SOURCES ${ORVANTO_WINDOWS_TEST_SOURCES} LIBRARIES orvanto_windows)
endif()
