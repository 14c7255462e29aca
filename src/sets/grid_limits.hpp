#pragma once
// The grid sizes a set can have: the sizes multiply as ints everywhere, so
// their product must fit one, and an X size must leave room for two Y points.

#include <climits>

inline constexpr int kSmallestGridSize = 2;

// The largest X size: INT_MAX / 2.
constexpr int largestGridX() { return INT_MAX / kSmallestGridSize; }

// The largest Y size beside nx X points: INT_MAX / nx.
// REQUIRES: kSmallestGridSize <= nx <= largestGridX().
constexpr int largestGridY(int nx) { return INT_MAX / nx; }
