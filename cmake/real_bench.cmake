# The program's MPFR Real against the x87 hardware's long double, where long double is the x87
# format (x86-64): the arithmetic the golden transcripts were first made with. bench/real_differential:
# the program's calculations built twice, as shared modules with the x87 Real and with the MPFR Real,
# loaded side by side into one process and compared run by run. bench/real_functions_exhaustive: the MPFR Real's
# arctangent, sine and cosine against the C library's long double ones.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <cfloat>
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381);
  int main() {}" ORVANTO_LONG_DOUBLE_IS_X87)
if(NOT ORVANTO_LONG_DOUBLE_IS_X87)
  return()
endif()
# The layers' and the virtual host's sources, but for the Real of one arithmetic.
set(chain_sources)
foreach(library orvanto_machine orvanto_console orvanto_calc orvanto_shell orvanto_virtual)
  get_target_property(sources ${library} SOURCES)
  list(APPEND chain_sources ${sources})
endforeach()
list(FILTER chain_sources EXCLUDE REGEX "src/console/real_")
foreach(real x87 mpfr)
  add_library(calc_chain_${real} MODULE bench/calc_chain_module.cpp ${chain_sources})
  target_include_directories(calc_chain_${real} PRIVATE src bench)
  # Each module keeps its own copy of the program to itself.
  set_target_properties(calc_chain_${real} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endforeach()
target_compile_definitions(calc_chain_x87 PRIVATE ORVANTO_REAL_X87=1)
target_sources(calc_chain_mpfr PRIVATE src/console/real_mpfr.cpp)
target_link_libraries(calc_chain_mpfr PRIVATE orvanto_mpfr)

find_package(Threads REQUIRED)
add_executable(real_differential bench/real_differential.cpp)
target_include_directories(real_differential PRIVATE src)
target_link_libraries(real_differential PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
add_dependencies(real_differential calc_chain_x87 calc_chain_mpfr)

add_executable(real_functions_exhaustive bench/real_functions_exhaustive.cpp src/console/real_mpfr.cpp)
target_include_directories(real_functions_exhaustive PRIVATE src)
target_link_libraries(real_functions_exhaustive PRIVATE orvanto_mpfr Threads::Threads)
