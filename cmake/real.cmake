# The arithmetic of the formulas (console::Real): GNU MPFR at 64 bits on every platform, so that
# every platform computes the same digits.
find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(MPFR_LIBRARY mpfr REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
add_library(orvanto_mpfr INTERFACE)
target_include_directories(orvanto_mpfr SYSTEM INTERFACE ${MPFR_INCLUDE_DIR})
target_link_libraries(orvanto_mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})

target_link_libraries(orvanto_console PUBLIC orvanto_mpfr)
