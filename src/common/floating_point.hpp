#pragma once
// States what the program's numbers rest on, checked where the compiler can
// tell:
// every coordinate, edge line, grid value and test-set size is computed with
// a 64-bit significand and rounded to double where it is stored.
//
// Contraction of a*b + c into one fused operation would change the borders of
// the membership test and the edge lines; the build refuses any
// -ffp-contract other than off, and a test checks the compiled arithmetic.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the pattern files depend on a long double with a 64-bit significand");
static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559,
              "the pattern files depend on IEEE 754 double precision");
