#pragma once
// Number text for the pattern files, exactly as the C library's "%lf" and
// "%d" print it.

#include <cstddef>

// Longest "%lf" text of a value the files hold (coordinates of the unit
// square); longer values fall back to the C library and may take up to this.
inline constexpr std::size_t kMaxFixedLength = 320;

// Writes "%lf" of value at out and returns the end.
char* writeFixed6(char* out, double value);

// Writes "%d" of value at out and returns the end.
char* writeInt(char* out, int value);
