#pragma once
// The checks that admit a vertex into the ring of the polygon being read: not
// repeated, no three aligned, the ring convex in either direction.

#include "polygons/polygon.hpp"

// Candidate number n (counted from 1) against the ring first..last: 0 when
// admitted, -10 repeated, -11 concave, -12 aligned. From the third vertex on an
// admitted candidate is left linked in as the last vertex; a refusal leaves the
// ring as it was and the candidate's next null.
int Cont(int n, Vertice* first, Vertice* candidate, Vertice* last);

// -10 when a vertex of the ring has the candidate's x and y exactly, else 0.
int ContUg(Vertice* first, Vertice* candidate);

// On a closed ring: -12 when some turn is aligned within 1e-10 radians, -11
// when some turn goes the other way from the turn at the second vertex, else 0.
int ContConc(Vertice* first);

// The sense of a turn: counterclockwise or clockwise.
enum class TurnSense { Left, Right };

// The turn at b on the way from a through b to c, as ContConc judges each
// turn: -12 when it is aligned within 1e-10 radians, else 0 with its sense in
// sense.
int turnAt(const Vertice* a, const Vertice* b, const Vertice* c, TurnSense& sense);
