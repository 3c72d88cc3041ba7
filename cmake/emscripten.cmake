# The WebAssembly build with Emscripten: C++ exceptions (a run error is one) and a memory that grows.
# MPFR and GMP come from the prefix that tools/wasm-deps prints, given as CMAKE_FIND_ROOT_PATH. The
# in-process tests run under node and read their golden files from the real file system.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
if(ORVANTO_TESTS)
  add_link_options(-sNODERAWFS=1)
endif()
