#pragma once
// Number text for the pattern files, exactly as the C library's "%lf" and
// "%d" print it.

#include <cstddef>

// Longest "%lf" text of a value the files hold (coordinates of the unit
// square); longer values fall back to the C library and may take up to this.
inline constexpr std::size_t kMaxFixedLength = 320;

// Writes "%lf" of value at out and returns the end. Values below 1e12 in
// magnitude are formatted here, exactly: the double times 10^6 rounded to
// nearest with ties to even, as the C library rounds; others go to snprintf.
// REQUIRES: kMaxFixedLength bytes of room at out.
char* writeFixed6(char* out, double value);

// The same through the C library, for values the fast path does not take and
// for checking it.
char* writeFixed6Library(char* out, double value);

// Writes "%d" of value at out and returns the end. REQUIRES: 11 bytes of room.
char* writeInt(char* out, int value);
