# The terminal host (ncursesw screen and keys, ALSA speaker, CUPS printer), the orvanto program,
# the unit tests of the host's pure parts and the end-to-end tests of the built program. The ALSA
# and CUPS libraries are loaded at run time, the one by the speaker's thread, the other when the
# program first prints: only their headers are needed here.

set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
find_package(ALSA REQUIRED)
find_package(Cups REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

# The parts tested without a terminal, sound device or spooler: the command line, the key
# decoder, the printers (the spooler's calls given to it, so that a test can fail them), the
# spooler's statuses, the saving of an undelivered printout, the closing messages, the steady
# clock, the tone renderer, the screen in terminal cells (the look-alikes' glyphs, the braille
# pixels, the terminal's colour numbers, the cells each frame draws, the bytes that write them),
# and the graphics screen in pixels: the terminal's answers, the choice of graphics, the changed
# cells, the sixel and kitty encoders.
orvanto_host_sources(terminal PURE
  braille.cpp
  cell_view.cpp
  changed_cells.cpp
  closing_messages.cpp
  command_line.cpp
  cups_printer.cpp
  cups_status.cpp
  drawn_screen.cpp
  error_words.cpp
  frame_writer.cpp
  file_printer.cpp
  glyph.cpp
  graphics_choice.cpp
  key_decoder.cpp
  kitty_encoder.cpp
  notice_line.cpp
  server_wait.cpp
  sixel_encoder.cpp
  steady_clock.cpp
  terminal_answers.cpp
  terminal_colors.cpp
  terminal_pixels.cpp
  tone_renderer.cpp
  undelivered_printout.cpp)
add_library(orvanto_terminal_logic STATIC ${ORVANTO_TERMINAL_LOGIC_SOURCES})
target_include_directories(orvanto_terminal_logic PRIVATE ${CUPS_INCLUDE_DIRS})
target_link_libraries(orvanto_terminal_logic PUBLIC orvanto_core orvanto_view PRIVATE ZLIB::ZLIB)
set_source_files_properties(src/host/terminal/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS ORVANTO_VERSION="${PROJECT_VERSION}")

add_library(orvanto_terminal STATIC ${ORVANTO_TERMINAL_SOURCES})
target_include_directories(orvanto_terminal PRIVATE ${CURSES_INCLUDE_DIRS} ${ALSA_INCLUDE_DIRS} ${CUPS_INCLUDE_DIRS})
target_compile_definitions(orvanto_terminal PRIVATE NCURSES_WIDECHAR=1)
target_link_libraries(orvanto_terminal
  PUBLIC orvanto_terminal_logic orvanto_view
  PRIVATE ${CURSES_LIBRARIES} ${CMAKE_DL_LIBS} Threads::Threads)

add_executable(orvanto src/main.cpp)
target_link_libraries(orvanto PRIVATE orvanto_terminal)
# The C++ runtime linked in: mapping and relocating the shared one took about a millisecond of the
# time to the first frame, and its pages stayed resident.
target_link_options(orvanto PRIVATE -static-libstdc++ -static-libgcc)

if(ORVANTO_TESTS)
  file(GLOB ORVANTO_TERMINAL_TEST_SOURCES CONFIGURE_DEPENDS tests/terminal/*.cpp)
  orvanto_test_program(orvanto_terminal_tests
    SOURCES ${ORVANTO_TERMINAL_TEST_SOURCES} tests/support/session.cpp
    LIBRARIES orvanto_terminal_logic orvanto_virtual ZLIB::ZLIB)
  target_include_directories(orvanto_terminal_tests PRIVATE ${CUPS_INCLUDE_DIRS})

  # The end-to-end tests run the release program itself in tmux, sped up by libfaketime where
  # real time is not the point; a sanitizer build runs only the in-process tests.
  if(NOT ORVANTO_SANITIZE)
    find_library(ORVANTO_FAKETIME libfaketime.so.1 PATHS /usr/lib/x86_64-linux-gnu/faketime
      /usr/lib/faketime /usr/lib64/faketime REQUIRED NO_DEFAULT_PATH)
    # Preloaded into the program, it stands for a system without the CUPS library.
    add_library(orvanto_without_cups MODULE tests/e2e/without_cups/without_cups.cpp)
    target_link_libraries(orvanto_without_cups PRIVATE ${CMAKE_DL_LIBS})
    # The printing tests compare with what the same keys print on the virtual machine.
    file(GLOB ORVANTO_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
    orvanto_test_program(orvanto_e2e
      SOURCES ${ORVANTO_E2E_SOURCES}
      LIBRARIES orvanto_virtual orvanto_view orvanto_terminal_logic
      DEFINITIONS
        ORVANTO_PROGRAM="$<TARGET_FILE:orvanto>"
        ORVANTO_FAKETIME="${ORVANTO_FAKETIME}"
        ORVANTO_WITHOUT_CUPS="$<TARGET_FILE:orvanto_without_cups>"
        ORVANTO_E2E_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e"
        ORVANTO_VERSION="${PROJECT_VERSION}"
      DEPENDS orvanto orvanto_without_cups
      TEST_PROPERTIES LABELS e2e TIMEOUT 180)
  endif()
endif()
