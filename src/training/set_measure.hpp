#pragma once
// How well a net does on a pattern set: its mean squared error, and how many
// patterns it gets exactly right (every output on the target's side of 0.5)
// and each output alone. Measured on several threads, each on a copy of the
// net, with the same figures however the work is shared.

#include <vector>

#include "pattern_reading/pattern_set.hpp"
#include "training/network.hpp"

struct SetMeasure {
    int patterns = 0;  // measured: every pattern, or the evenly spaced sample held
    int exactlyRight = 0;
    std::vector<int> rightPerOutput;  // one an output of the set
    double meanSquaredError = 0;      // over every output of every pattern measured

    double exactMatch() const { return patterns > 0 ? static_cast<double>(exactlyRight) / patterns : 0.0; }
};

// An output is on when it is above 0.5, as the target's 1.
inline bool outputOn(double output) { return output > 0.5; }

// Counts one pattern's outputs got against its targets wanted in measure's
// exactlyRight and rightPerOutput, and returns the pattern's squared error.
// REQUIRES: measure.rightPerOutput holds one count an output.
double tallyPattern(const double* got, const unsigned char* wanted, SetMeasure& measure);

// Measures network on the held patterns of set (training_settings.hpp).
// False when memory for the copies runs out.
// REQUIRES: set.outputUnits == network.outputs().
bool measureSet(const Network& network, const PatternSet& set, SetMeasure& measure);

// Which outputs network turns on at each point: count rows of
// network.outputs() bytes, 1 for an output above 0.5, else 0. False when
// memory for the copies runs out.
bool classifyPoints(const Network& network, const double* xs, const double* ys, int count, unsigned char* on);
