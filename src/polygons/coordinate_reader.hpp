#pragma once
// One coordinate at a time, from the console or from a polygon file, and the
// status codes for every word that is not one.

#include <cstdio>
#include <string>

// Source mode: 0 reads the console, any other value the open polygon file.
inline constexpr int kConsole = 0;
inline constexpr int kPolygonFile = 1;

// Cuts the next token from a polygon file: only the blank and the newline
// separate tokens. 0 with the token stored; -100 when no token is left;
// -101 when the file cannot be read.
int LettFile(std::string& token, std::FILE* file);

// The coordinate, from 0 to 1.0000000001, or a status as a double: -1 ('q', or
// the end of standard input), -2 ('p'), -3 (a character other than digits and
// one point), -4 (above 1.0000000001), -100 (no token left in the file), -101
// (the file cannot be read).
double LeggiCoord(int mode, std::FILE* file);

// The checks of a coordinate word, apart from where it was read.
double coordinateValue(const std::string& word);
