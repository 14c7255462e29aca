#pragma once
// One coordinate at a time from a polygon source, and the status codes for
// every word that is not one.

#include <string>

#include "polygons/polygon_source.hpp"

// The coordinate, from 0 to 1.0000000001, or a status as a double:
// status::kGivenUp ('q', or the end of typed input), status::kPolygonClosed
// ('p'), status::kBadCharacter (a character other than digits and one point),
// status::kAboveOne (above 1.0000000001), status::kNoMoreTokens (no token left
// in the file), status::kReadError (the file cannot be read).
double LeggiCoord(PolygonSource& source);

// The checks of a coordinate word, apart from where it was read; an empty
// word is 0.
double coordinateValue(const std::string& word);
