#pragma once
// The engine's verdicts on the vertices and polygons the page is given, one
// vertex at a time as the dialogue admits them, with the engine's own words.

#include <string>

#include "web/polygon_words.hpp"

namespace web {

// The engine's verdict on something the page asks about: admitted, or the
// engine's own message (Italian, as the dialogue prints it, bare).
struct Verdict {
    bool admitted = false;
    std::string message;
    double x = 0, y = 0;  // an admitted vertex's values, as the engine read them
};

// The shortest decimal text, without exponent, that reads back as value;
// "-..." for negatives and "inf"/"nan" for the rest, which the coordinate
// checks refuse as the dialogue refuses the same words.
std::string coordinateWord(double value);

// The vertex as the dialogue admits the next vertex of polygon (whose own
// vertices were admitted): each coordinate word checked as typed at the
// console, then Cont against the ring.
// REQUIRES: polygon's vertices are admitted, in order.
Verdict checkVertex(const PolygonWords& polygon, const VertexWords& candidate);

// A whole polygon as a polygon file holding it alone is read: every vertex
// admitted in order, at least three of them.
Verdict checkPolygon(const PolygonWords& polygon);

}  // namespace web
