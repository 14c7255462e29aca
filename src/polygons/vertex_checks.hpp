#pragma once
// The checks that admit a vertex into the ring of the polygon being read: not
// repeated, no three aligned, the ring convex in either direction.

#include "polygons/polygon.hpp"

// Candidate number n (counted from 1) against the ring first..last:
// status::kOk when admitted, status::kRepeatedVertex, status::kConcave or
// status::kAligned when refused. From the third vertex on an
// admitted candidate is left linked in as the last vertex; a refusal leaves the
// ring as it was and the candidate's next null.
int Cont(int n, Vertice* first, Vertice* candidate, Vertice* last);

// status::kRepeatedVertex when a vertex of the ring has the candidate's x and
// y exactly, else status::kOk.
int ContUg(Vertice* first, Vertice* candidate);

// On a closed ring: status::kAligned when some turn is aligned within 1e-10
// radians, status::kConcave when some turn goes the other way from the turn at
// the second vertex, else status::kOk.
int ContConc(Vertice* first);

// The sense of a turn: counterclockwise or clockwise.
enum class TurnSense { Left, Right };

// The turn at b on the way from a through b to c, as ContConc judges each
// turn: status::kAligned when it is aligned within 1e-10 radians, else
// status::kOk with its sense in sense.
int turnAt(const Vertice* a, const Vertice* b, const Vertice* c, TurnSense& sense);

// The reader's words for a refusal of Cont, as the dialogue shows them: ""
// for any other code.
const char* refusalText(int code);

// The reader's words for a coordinate word refused with code (kBadCharacter
// or kAboveOne), as typed at the console or read from a polygon file.
const char* coordinateRefusalText(int code, bool typed);

// The reader's words for a polygon closed with fewer than three vertices.
inline constexpr const char* kTooFewVerticesText = "\n Errore ! : Numero di vertici del poligono inferiore a 3\n";
