#pragma once
// The two sets a pass writes, each with the working arrays its files are
// written from: the training grid with its no-polygon flags, and the test set
// with its flags and its points drawn at random in the unit square.

#include <climits>
#include <optional>

#include "common/allocation.hpp"
#include "sets/point_sets.hpp"

// The grid sizes a set can have: the sizes multiply as ints everywhere, so
// their product must fit one, and an X size must leave room for two Y points.
inline constexpr int kSmallestGridSize = 2;

// The largest X size: INT_MAX / 2.
constexpr int largestGridX() { return INT_MAX / kSmallestGridSize; }

// The largest Y size beside nx X points: INT_MAX / nx.
// REQUIRES: kSmallestGridSize <= nx <= largestGridX().
constexpr int largestGridY(int nx) { return INT_MAX / nx; }

// The product of the sizes times the fraction with a 64-bit significand,
// truncated toward zero; 0 becomes 1.
// REQUIRES: nx * ny fits an int; fraction in (0, 1].
int testSetSize(int nx, int ny, double fraction);

struct TrainingSet {
    GridPoints grid;
    int size;  // nx * ny
    allocation::Array<unsigned char> flags;  // one zeroed byte per pattern, for the MATLAB writer
};

// The grid of nx by ny points and its flags; empty when the flags cannot be
// allocated.
// REQUIRES: nx, ny >= 2 and nx * ny fits an int.
std::optional<TrainingSet> makeTrainingSet(int nx, int ny);

struct TestSet {
    int size;
    allocation::Array<unsigned char> flags;  // one zeroed byte per pattern, for the MATLAB writer
    allocation::Array<double> xs;
    allocation::Array<double> ys;

    DrawnPoints points() const { return {xs.get(), ys.get()}; }
};

// A test set of testSetSize(nx, ny, fraction) points, its arrays allocated in
// the order flags, X values, Y values, all zeroed; empty when any of them
// cannot be allocated (those allocated so far are released).
std::optional<TestSet> makeTestSet(int nx, int ny, double fraction);

// The seed a test set is drawn from: the one given, or without one the clock's
// calendar time in seconds, read now.
unsigned seedOrClock(std::optional<unsigned> seed);

// Where the draw takes its values: the quickest way to the library's own, or
// the library's rand() called for each.
enum class RandSource { Quickest, Library };

// Seeds the C library's generator with seed and draws the points: X[i] then
// Y[i], each rand() / 2^31, pattern after pattern, so that every coordinate
// lies in [0, 1). The same seed draws the same points, from either source.
void drawTestPoints(TestSet& set, unsigned seed, RandSource source = RandSource::Quickest);
