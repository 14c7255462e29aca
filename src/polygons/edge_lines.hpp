#pragma once
// The line through each edge of a polygon, and InternoPol, the membership test
// built on them: the reference every faster membership path is held to.

#include "common/floating_point.hpp"
#include "polygons/polygon.hpp"

// Gives every polygon of the list one line per vertex, in ring order:
// status::kOk, or status::kOutOfMemory when memory runs out (the lines made so
// far stay with their polygons).
int Rette(Poligono* head);

// 1 when (x, y) lies inside the polygon or within 1e-10 of its border, else 0.
// REQUIRES: the polygon carries its lines.
int InternoPol(const Poligono* polygon, double x, double y);

// The value of one line at a point, with a 64-bit significand.
inline long double lineValue(const Retta& line, double x, double y) {
    return (static_cast<long double>(line.a) * x + static_cast<long double>(line.b) * y) + line.c;
}

inline constexpr double kBorderTolerance = 1e-10;

// True when the line puts the point outside its polygon.
inline bool rejects(const Retta& line, long double s) {
    return (line.lato == -1 && s - kBorderTolerance > 0) || (line.lato == 1 && s + kBorderTolerance < 0);
}
