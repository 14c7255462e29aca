#pragma once
// Describes the two sets a pass writes, the training grid and the test set of
// points drawn at random in the unit square, each as small as its description.

#include <climits>
#include <optional>
#include <variant>

#include "sets/point_sets.hpp"

// These bound the grid sizes a set can have: the sizes multiply as ints
// everywhere, so their product must fit one, and an X size must leave room
// for two Y points.
inline constexpr int kSmallestGridSize = 2;

// Returns the largest X size, INT_MAX / 2.
constexpr int largestGridX() { return INT_MAX / kSmallestGridSize; }

// Returns the largest Y size beside nx X points, INT_MAX / nx.
// REQUIRES: kSmallestGridSize <= nx <= largestGridX().
constexpr int largestGridY(int nx) { return INT_MAX / nx; }

// Returns the product of the sizes times the fraction with a 64-bit
// significand, truncated toward zero; 0 becomes 1.
// REQUIRES: nx * ny fits an int; fraction in (0, 1].
int testSetSize(int nx, int ny, double fraction);

struct TrainingSet {
    GridPoints grid;
    int size;  // nx * ny
};

// Describes the grid of nx by ny points.
// REQUIRES: nx, ny >= 2 and nx * ny fits an int.
TrainingSet makeTrainingSet(int nx, int ny);

// Says where the draw takes its values: the quickest way to the library's
// own, or the library's rand() called for each.
enum class RandSource { Quickest, Library };

// Describes the test set: testSetSize(nx, ny, fraction) points, drawn from the
// C library's generator seeded with seed, X[i] then Y[i], each rand() / 2^31,
// pattern after pattern, so that every coordinate lies in [0, 1). The same
// seed draws the same points, from either source. Nothing is drawn here: the
// writers draw the points as they write them, as often as they need them.
struct TestSet {
    int size;
    DrawnPoints points;
};

// Which of a pass's two sets a file holds. The MATLAB script's variant
// follows it: P and T for the training set, tst.P and tst.T for the test set.
enum class SetKind { Training, Test };

// Either set, as the writers take it: which set it is, how many patterns it
// has and where their points come from (the grid walked, or the test points
// drawn). A training set's points are its grid, a test set's are drawn.
struct SetOfFile {
    SetKind kind;
    int size;
    std::variant<GridPoints, DrawnPoints> points;

    SetOfFile(const TrainingSet& set) : kind(SetKind::Training), size(set.size), points(set.grid) {}
    SetOfFile(const TestSet& set) : kind(SetKind::Test), size(set.size), points(set.points) {}
};

// Describes the test set of these sizes and this seed. The program's own run
// of the generator is taken only once the library is seen to give the same
// values for this seed.
// REQUIRES: nx * ny fits an int; fraction in (0, 1].
TestSet makeTestSet(int nx, int ny, double fraction, unsigned seed, RandSource source = RandSource::Quickest);

// Returns the seed a test set is drawn from: the one given, or without one the
// clock's calendar time in seconds, read now.
unsigned seedOrClock(std::optional<unsigned> seed);
