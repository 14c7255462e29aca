#pragma once
// What a training is asked for: the hidden layers, the algorithm, when to
// stop and the seed of the initial weights; and the bounds each is held to,
// stated once for every front end.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TrainingAlgorithm { Rprop, Quickprop, Batch, Incremental };

// "rprop", "quickprop", "batch", "incremental", in any case; none for any other word.
std::optional<TrainingAlgorithm> algorithmNamed(std::string_view name);
std::string_view nameOf(TrainingAlgorithm algorithm);

// The bounds. A net of the largest shape holds 4 * 256 * 257 weights, about
// 2 MB; an epoch over the most patterns FANN holds takes it minutes, not hours.
inline constexpr int kMostHiddenLayers = 4;
inline constexpr int kMostUnitsPerLayer = 256;
inline constexpr int kMostEpochs = 100000;
// The most values (two inputs and the outputs of each pattern) of a set that
// a training holds: 64 MB of the training patterns that FANN keeps, and as
// many of the test patterns measured each epoch. A larger set is trained on,
// or measured on, an evenly spaced sample of heldPatterns() of its patterns
// (heldPatternOf), and the training says so.
inline constexpr long long kMostHeldValues = 8000000;

// The patterns held of a set of size patterns with outputs outputs: one at
// least of a set that has any, however many values its one pattern takes.
// REQUIRES: outputs >= 1.
inline int heldPatterns(int size, int outputs) {
    const long long most = std::max(kMostHeldValues / (2 + outputs), 1LL);
    return size <= most ? size : static_cast<int>(most);
}

// What a user is told of a set of size patterns held as a sample: "il train
// set ha 2002000 pattern: ne sono tenuti 2000000, presi a intervalli
// regolari\n", with setName first; empty when every pattern is held.
std::string sampleNotice(std::string_view setName, int size, int outputs);

// The defaults, chosen by the bench (bench/learn_bench.cpp).
inline constexpr int kDefaultEpochs = 300;
inline const std::vector<int>& defaultHiddenUnits();

struct TrainingSettings {
    std::vector<int> hiddenUnits = defaultHiddenUnits();  // one entry a hidden layer; empty: none
    TrainingAlgorithm algorithm = TrainingAlgorithm::Rprop;
    int epochs = kDefaultEpochs;
    // Training stops once the training set's mean squared error is at most
    // this; 0 stops it only at the epoch limit.
    double targetError = 0;
    unsigned seed = 1;  // of the initial weights
};

// The Italian message that refuses settings out of bounds; empty when they stand.
std::string settingsProblem(const TrainingSettings& settings);

// The bounds as a user reads them, for messages and help.
std::string hiddenBoundsText();
std::string epochBoundsText();

// Pattern k of an evenly spaced sample of held patterns from a set of size:
// floor(k * size / held), from 0, every pattern where size <= held.
// REQUIRES: 0 <= k < min(size, held).
inline long long heldPatternOf(long long k, long long size, long long held) {
    return size <= held ? k : k * size / held;
}

inline const std::vector<int>& defaultHiddenUnits() {
    static const std::vector<int> units{16, 16};
    return units;
}
