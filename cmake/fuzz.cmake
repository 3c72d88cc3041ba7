# libFuzzer targets: random lines into the line reader, random key streams into the whole program.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVANTO_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
foreach(target line_reader_fuzz key_stream_fuzz)
  add_executable(${target} tests/fuzz/${target}.cpp)
  target_include_directories(${target} PRIVATE tests)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE orvanto_shell orvanto_virtual)
endforeach()
# The key-stream seeds that follow from the menu's table, written by tools/fuzz before a run.
add_executable(key_stream_seeds tests/fuzz/key_stream_seeds.cpp)
target_link_libraries(key_stream_seeds PRIVATE orvanto_shell)
