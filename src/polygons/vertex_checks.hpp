#pragma once
// Declares the checks that admit a vertex into the ring of the polygon being
// read: it is not repeated, no three vertices are aligned, and the ring stays
// convex in either direction.

#include "polygons/polygon.hpp"

// Checks candidate number n (counted from 1) against the ring first..last.
// Returns status::kOk when admitted, status::kRepeatedVertex, status::kConcave
// or status::kAligned when refused. From the third vertex on an admitted
// candidate is left linked in as the last vertex; a refusal leaves the ring as
// it was and the candidate's next null.
int Cont(int n, Vertice* first, Vertice* candidate, Vertice* last);

// Returns status::kRepeatedVertex when a vertex of the ring has the
// candidate's x and y exactly, else status::kOk.
int ContUg(Vertice* first, Vertice* candidate);

// Checks a closed ring. Returns status::kAligned when some turn is aligned
// within 1e-10 radians, status::kConcave when some turn goes the other way from
// the turn at the second vertex, else status::kOk.
int ContConc(Vertice* first);

// Tells the sense of a turn: counterclockwise or clockwise.
enum class TurnSense { Left, Right };

// Judges the turn at b on the way from a through b to c, as ContConc judges
// each turn. Returns status::kAligned when it is aligned within 1e-10 radians,
// else status::kOk with its sense in sense.
int turnAt(const Vertice* a, const Vertice* b, const Vertice* c, TurnSense& sense);

// Returns the reader's words for a refusal of Cont, as the dialogue shows
// them, or "" for any other code.
const char* refusalText(int code);

// Returns the reader's words for a coordinate word refused with code
// (kBadCharacter or kAboveOne), as typed at the console or read from a polygon
// file.
const char* coordinateRefusalText(int code, bool typed);

// Holds the reader's words for a polygon closed with fewer than three
// vertices.
inline constexpr const char* kTooFewVerticesText = "\n Errore ! : Numero di vertici del poligono inferiore a 3\n";
