// Sets larger than a training holds: trained and measured on an evenly
// spaced sample of kMostHeldValues' worth of patterns, and the user told,
// whether the set comes from a file or is made on the fly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.hpp"
#include "training/learn_command.hpp"
#include "training/trainer.hpp"
#include "training/training_sets.hpp"

namespace {

// With 2 outputs a pattern is 4 values: 2,000,000 patterns are held.
constexpr int kHeld = static_cast<int>(kMostHeldValues / 4);
constexpr int kSize = kHeld + 2000;
const std::string kNotice = "il train set ha " + std::to_string(kSize) + " pattern: ne sono tenuti " +
                            std::to_string(kHeld) + ", presi a intervalli regolari\n";

TEST(HeldSample, ALargeSetIsTrainedOnAnEvenSampleAndSaysSo) {
    PatternSet set;
    set.size = kSize;
    set.outputUnits = 2;
    set.xs = allocation::zeroedArray<double>(kSize);
    set.ys = allocation::zeroedArray<double>(kSize);
    set.outputs = allocation::zeroedArray<unsigned char>(2 * static_cast<std::size_t>(kSize));
    ASSERT_TRUE(set.xs && set.ys && set.outputs);
    for (int k = 0; k < kSize; ++k) {
        set.xs[k] = static_cast<double>(k) / kSize;
        set.outputs[2 * k + (set.xs[k] < 0.5 ? 0 : 1)] = 1;
    }
    TrainingSettings settings;
    settings.hiddenUnits = {2};
    settings.epochs = 1;
    const TrainingOutcome outcome = train({&set, nullptr}, settings);
    ASSERT_TRUE(outcome.trained()) << outcome.message;
    EXPECT_EQ(outcome.notice, kNotice);
    EXPECT_EQ(outcome.training.patterns, kHeld);
    EXPECT_EQ(sampleNotice("il train set", kHeld, 2), "");
}

struct HeldCase {
    int size;
    int outputs;
    int held;
};

TEST(HeldSample, EverySetOfPatternsKeepsOneAtLeast) {
    const int widest = static_cast<int>(kMostHeldValues);
    const std::vector<HeldCase> cases = {
        {0, 2, 0},
        {kHeld, 2, kHeld},
        {kSize, 2, kHeld},
        // A pattern of more values than the bound alone: one is held all the same.
        {1, widest, 1},
        {5, widest, 1},
        {5, widest - 2, 1},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " patterns of " + std::to_string(c.outputs) + " outputs");
        EXPECT_EQ(heldPatterns(c.size, c.outputs), c.held);
    }
    EXPECT_EQ(sampleNotice("il train set", 5, widest),
              "il train set ha 5 pattern: ne sono tenuti 1, presi a intervalli regolari\n");
    EXPECT_EQ(sampleNotice("il train set", 1, widest), "");
}

TEST(HeldSample, AGridMadeOnTheFlyKeepsItsSampleAndTheRunSaysSo) {
    const PolygonList polygons = fixturePolygons("square.pol");
    const int nx = 2000;
    const int ny = kSize / nx;
    ASSERT_EQ(nx * ny, kSize);
    PatternSet grid;
    ASSERT_TRUE(makeGridSet(polygons, nx, ny, grid));
    ASSERT_EQ(grid.size, kHeld);
    // Pattern k is grid point floor(k * size / held), X outer, Y inner.
    for (const int k : {0, 1, kHeld / 3, kHeld - 1}) {
        const long long point = static_cast<long long>(k) * kSize / kHeld;
        EXPECT_NEAR(grid.xs[k], static_cast<double>(point / ny) / (nx - 1), 1e-12) << k;
        EXPECT_NEAR(grid.ys[k], static_cast<double>(point % ny) / (ny - 1), 1e-12) << k;
    }
    const ScratchDirectory scratch;
    const learn_command::Result result = learn_command::run(
        {"-p", std::string(POLIGONI_FIXTURES) + "/square.pol", "-g", std::to_string(nx) + "x" + std::to_string(ny),
         "--hidden", "2", "--epochs", "1"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, kNotice);
    EXPECT_NE(result.out.find(" di " + std::to_string(kHeld) + ")\n"), std::string::npos) << result.out;
}

}  // namespace
