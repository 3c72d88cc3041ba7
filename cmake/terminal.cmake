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

# The host's folders say what they touch. The pure ones, tested without a terminal, sound device
# or spooler: cells/ (a cell's look in the terminal, the frame's changed cells and the bytes that
# write them), pixels/ (the graphics screen in the terminal's pixels, the sixel and kitty encoders)
# and printing/ (the printers, the spooler's calls given to them, and its statuses). Those that touch
# a device: screen/ (the terminal through the screen library, its keys, its questions and images),
# sound/ (the ALSA speaker) and spooler/ (the CUPS library loaded at run time).
orvanto_library(orvanto_terminal_logic
  FOLDERS host/terminal/cells host/terminal/pixels host/terminal/printing
  USES orvanto_machine orvanto_view orvanto_shared
  LIBRARIES ZLIB::ZLIB)
target_include_directories(orvanto_terminal_logic PRIVATE ${CUPS_INCLUDE_DIRS})

orvanto_library(orvanto_terminal
  FOLDERS host/terminal/screen host/terminal/sound host/terminal/spooler
  USES orvanto_terminal_logic orvanto_posix orvanto_shared orvanto_view orvanto_machine
  LIBRARIES ${CURSES_LIBRARIES} Threads::Threads)
target_include_directories(orvanto_terminal PRIVATE ${CURSES_INCLUDE_DIRS} ${ALSA_INCLUDE_DIRS} ${CUPS_INCLUDE_DIRS})
target_compile_definitions(orvanto_terminal PRIVATE NCURSES_WIDECHAR=1)

add_executable(orvanto src/main.cpp)
target_link_libraries(orvanto PRIVATE orvanto_terminal orvanto_shell)
# The C++ runtime linked in: mapping and relocating the shared one took about a millisecond of the
# time to the first frame, and its pages stayed resident.
target_link_options(orvanto PRIVATE -static-libstdc++ -static-libgcc)

if(ORVANTO_TESTS)
  file(GLOB ORVANTO_TERMINAL_TEST_SOURCES CONFIGURE_DEPENDS tests/terminal/*.cpp)
  orvanto_test_program(orvanto_terminal_tests
    SOURCES ${ORVANTO_TERMINAL_TEST_SOURCES} tests/support/session.cpp
    LIBRARIES orvanto_terminal orvanto_terminal_logic ZLIB::ZLIB)
  target_include_directories(orvanto_terminal_tests PRIVATE ${CUPS_INCLUDE_DIRS})

  # The end-to-end tests run the release program itself in tmux, sped up by libfaketime where
  # real time is not the point; a sanitizer build runs only the in-process tests.
  if(NOT ORVANTO_SANITIZE)
    find_library(ORVANTO_FAKETIME libfaketime.so.1 PATHS /usr/lib/x86_64-linux-gnu/faketime
      /usr/lib/faketime /usr/lib64/faketime REQUIRED NO_DEFAULT_PATH)
    # Preloaded into the program, it stands for a system without the CUPS library.
    add_library(orvanto_without_cups MODULE tests/e2e/without_cups/without_cups.cpp)
    target_link_libraries(orvanto_without_cups PRIVATE ${CMAKE_DL_LIBS})
    # The printing tests compare with what the same keys print on the virtual machine. The tests in
    # real terminals under Xvfb (tests/e2e/x_terminals) take turns: ctest starts them one at a time
    # too, so that none spends its time limit waiting for its turn behind the others.
    file(GLOB ORVANTO_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/*.cpp)
    file(GLOB ORVANTO_X_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/x_terminals/*.cpp)
    set(ORVANTO_E2E_DEFINITIONS
      ORVANTO_PROGRAM="$<TARGET_FILE:orvanto>"
      ORVANTO_FAKETIME="${ORVANTO_FAKETIME}"
      ORVANTO_WITHOUT_CUPS="$<TARGET_FILE:orvanto_without_cups>"
      ORVANTO_E2E_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e"
      ORVANTO_VERSION="${PROJECT_VERSION}")
    orvanto_test_program(orvanto_e2e
      SOURCES ${ORVANTO_E2E_SOURCES}
      LIBRARIES orvanto_terminal_logic
      DEFINITIONS ${ORVANTO_E2E_DEFINITIONS}
      DEPENDS orvanto orvanto_without_cups
      TEST_PROPERTIES LABELS e2e TIMEOUT 180)
    orvanto_test_program(orvanto_x_terminal_e2e
      SOURCES ${ORVANTO_X_E2E_SOURCES} tests/e2e/terminal_under_test.cpp tests/e2e/shell_quoted.cpp
      LIBRARIES orvanto_terminal_logic
      DEFINITIONS ${ORVANTO_E2E_DEFINITIONS}
      DEPENDS orvanto
      TEST_PROPERTIES LABELS e2e TIMEOUT 180 RESOURCE_LOCK x_terminals)

    # The Windows edition's orvanto.exe (tools/windows) under Wine in tmux, when this build is given
    # it (tools/test-windows); labelled "e2e-windows", which the native runs leave out (--label-exclude
    # windows). One at a time: Wine's processes share its printers' list, which each one brings up to
    # date with its own print server as it starts.
    set(ORVANTO_WINDOWS_PROGRAM "" CACHE FILEPATH "orvanto.exe for the Windows edition's end-to-end tests")
    if(ORVANTO_WINDOWS_PROGRAM)
      file(GLOB ORVANTO_WINDOWS_E2E_SOURCES CONFIGURE_DEPENDS tests/e2e/windows/*.cpp)
      orvanto_test_program(orvanto_windows_e2e
        SOURCES ${ORVANTO_WINDOWS_E2E_SOURCES} tests/e2e/terminal_under_test.cpp tests/e2e/shell_quoted.cpp
          tests/e2e/spooler.cpp
        LIBRARIES orvanto_view orvanto_shared
        DEFINITIONS
          ORVANTO_PROGRAM="${PROJECT_SOURCE_DIR}/tools/wine-run"
          ORVANTO_WINDOWS_PROGRAM="${ORVANTO_WINDOWS_PROGRAM}"
          ORVANTO_WINE_PREFIX="${PROJECT_SOURCE_DIR}/build-windows/wine"
          ORVANTO_FAKETIME="${ORVANTO_FAKETIME}"
          ORVANTO_E2E_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e"
        TEST_PROPERTIES LABELS e2e-windows TIMEOUT 600 RESOURCE_LOCK wine_printers)
    endif()
  endif()
endif()
