// The points cut into ranges, each run on a copy of the net of its own:
// FANN's run keeps its values in the net, so that one net serves one thread.
// The squared errors are kept per pattern and added in pattern order, so the
// figures do not depend on how the ranges fell.
#include "training/set_measure.hpp"

#include <atomic>
#include <functional>
#include <mutex>

#include "common/allocation.hpp"
#include "common/parallel_ranges.hpp"
#include "training/training_settings.hpp"

namespace {

// Below this a range is not worth a thread: starting and joining one each
// epoch costs more than a few thousand runs of a small net (measured by
// bench/learn_bench.cpp).
constexpr int kMinimumRange = 4096;

// Calls work(copy, begin, end) on ranges covering [0, count), each on a copy
// of network. False when a copy could not be had.
bool onCopies(const Network& network, int count, const std::function<void(Network&, int, int)>& work) {
    std::atomic<bool> short_{false};
    forEachRange(count, kMinimumRange, [&](int begin, int end) {
        std::optional<Network> copy = network.copy();
        if (!copy) {
            short_ = true;
            return;
        }
        work(*copy, begin, end);
    });
    return !short_;
}

}  // namespace

double tallyPattern(const double* got, const unsigned char* wanted, SetMeasure& measure) {
    double squares = 0;
    bool exact = true;
    for (std::size_t o = 0; o < measure.rightPerOutput.size(); ++o) {
        const double difference = wanted[o] - got[o];
        squares += difference * difference;
        const bool correct = outputOn(got[o]) == (wanted[o] != 0);
        measure.rightPerOutput[o] += correct;
        exact = exact && correct;
    }
    measure.exactlyRight += exact;
    return squares;
}

bool measureSet(const Network& network, const PatternSet& set, SetMeasure& measure) {
    const int outputs = set.outputUnits;
    const int held = set.size > 0 ? heldPatterns(set.size, outputs) : 0;
    measure = SetMeasure{};
    measure.patterns = held;
    measure.rightPerOutput.assign(static_cast<std::size_t>(outputs), 0);
    if (held == 0) return true;
    allocation::Array<double> errors = allocation::zeroedArray<double>(static_cast<std::size_t>(held));
    if (!errors) return false;
    std::mutex counts;
    const bool measured = onCopies(network, held, [&](Network& copy, int begin, int end) {
        SetMeasure part;
        part.rightPerOutput.assign(static_cast<std::size_t>(outputs), 0);
        for (int k = begin; k < end; ++k) {
            const int pattern = static_cast<int>(heldPatternOf(k, set.size, held));
            errors[k] = tallyPattern(copy.run(set.xs[pattern], set.ys[pattern]), set.outputsOf(pattern), part);
        }
        const std::lock_guard<std::mutex> hold(counts);
        measure.exactlyRight += part.exactlyRight;
        for (int o = 0; o < outputs; ++o) measure.rightPerOutput[o] += part.rightPerOutput[o];
    });
    if (!measured) return false;
    double sum = 0;
    for (int k = 0; k < held; ++k) sum += errors[k];
    measure.meanSquaredError = sum / (static_cast<double>(held) * outputs);
    return true;
}

bool classifyPoints(const Network& network, const double* xs, const double* ys, int count, unsigned char* on) {
    const int outputs = network.outputs();
    return onCopies(network, count, [&](Network& copy, int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const double* got = copy.run(xs[k], ys[k]);
            unsigned char* row = on + static_cast<std::size_t>(k) * outputs;
            for (int o = 0; o < outputs; ++o) row[o] = outputOn(got[o]) ? 1 : 0;
        }
    });
}
