# The arithmetic of the formulas (console::Real): the x87 hardware where long double is its
# extended format, GNU MPFR elsewhere. ORVANTO_REAL=mpfr selects MPFR on x86-64 too.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <cfloat>
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381);
  int main() {}" ORVANTO_LONG_DOUBLE_IS_X87)
if(ORVANTO_LONG_DOUBLE_IS_X87)
  set(ORVANTO_REAL_DEFAULT x87)
else()
  set(ORVANTO_REAL_DEFAULT mpfr)
endif()
set(ORVANTO_REAL ${ORVANTO_REAL_DEFAULT} CACHE STRING "The arithmetic of the formulas: x87 or mpfr")
set_property(CACHE ORVANTO_REAL PROPERTY STRINGS x87 mpfr)

# MPFR: the Real of the MPFR path, and the exact reference of the tests and of bench/ on both.
if(ORVANTO_REAL STREQUAL "mpfr" OR ORVANTO_TESTS OR ORVANTO_BENCH)
  find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
  find_library(MPFR_LIBRARY mpfr REQUIRED)
  find_library(GMP_LIBRARY gmp REQUIRED)
  add_library(orvanto_mpfr INTERFACE)
  target_include_directories(orvanto_mpfr SYSTEM INTERFACE ${MPFR_INCLUDE_DIR})
  target_link_libraries(orvanto_mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
endif()

if(ORVANTO_REAL STREQUAL "mpfr")
  target_sources(orvanto_core PRIVATE src/console/real_mpfr.cpp)
  target_compile_definitions(orvanto_core PUBLIC ORVANTO_REAL_MPFR=1)
  target_link_libraries(orvanto_core PUBLIC orvanto_mpfr)
elseif(ORVANTO_REAL STREQUAL "x87")
  if(NOT ORVANTO_LONG_DOUBLE_IS_X87)
    message(FATAL_ERROR "ORVANTO_REAL=x87 needs long double in the x87 extended format")
  endif()
else()
  message(FATAL_ERROR "ORVANTO_REAL must be x87 or mpfr, not ${ORVANTO_REAL}")
endif()
message(STATUS "Real: ${ORVANTO_REAL}")
