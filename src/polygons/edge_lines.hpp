#pragma once
// Gives each edge of a polygon its line, and InternoPol, the membership test
// built on them, which every faster membership path is held to.

#include "common/floating_point.hpp"
#include "polygons/polygon.hpp"

// Gives every polygon of the list one line per vertex, in ring order; returns
// status::kOk, or status::kOutOfMemory when memory runs out (the lines made so
// far stay with their polygons).
int Rette(Poligono* head);

// Returns 1 when (x, y) lies inside the polygon or within 1e-10 of its
// border, else 0.
// REQUIRES: the polygon carries its lines.
int InternoPol(const Poligono* polygon, double x, double y);

// Returns the value of one line at a point, with a 64-bit significand.
inline long double lineValue(const Retta& line, double x, double y) {
    return (static_cast<long double>(line.a) * x + static_cast<long double>(line.b) * y) + line.c;
}

inline constexpr double kBorderTolerance = 1e-10;

// Returns true when the line puts the point outside its polygon.
inline bool rejects(const Retta& line, long double s) {
    return (line.lato == -1 && s - kBorderTolerance > 0) || (line.lato == 1 && s + kBorderTolerance < 0);
}
