// The trainer called as the front ends call it: the same seed gives the same
// net on any thread, alone or beside another training; a set that needs a
// hidden layer is learned with one and not without; the ends of a training,
// and the settings and sets refused.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "training/training_sets.hpp"
#include "training/snns_network.hpp"
#include "training/trainer.hpp"

namespace {

// Calls train directly on sets made by the engine and checks what comes back: the network, its
// measures, the reason the training ended or the message of a refusal. Repeatability is judged by
// comparing the nets' file texts, which trainedFiles produces for runs on the main thread, on
// another thread and beside other work. The remaining tests compare accuracy with and without a
// hidden layer, drive the ways a training can end, feed settings and sets that must be refused,
// and read a net back from its text. The sets are passed to train by pointer, so they are kept
// alive in the tests around the calls.
TrainingSettings settingsOf(std::vector<int> hidden, int epochs, unsigned seed) {
    TrainingSettings settings;
    settings.hiddenUnits = std::move(hidden);
    settings.epochs = epochs;
    settings.seed = seed;
    return settings;
}

// Two nets count as the same when both texts are equal, character for character.
struct NetFiles {
    std::string fann;
    std::string snns;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed training
// gives two empty strings, so callers check that a text is not empty before trusting an equality.
NetFiles trainedFiles(const EngineSets& sets, const TrainingSettings& settings) {
    const TrainingOutcome outcome = train({&sets.training, &sets.test}, settings);
    EXPECT_TRUE(outcome.trained()) << outcome.message;
    if (!outcome.trained()) return {};
    return {outcome.network->fannText(), snnsNetworkText(*outcome.network, "net", settings.algorithm)};
}

TEST(Trainer, SameSeedGivesTheSameNetOnAnyThread) {
    const PolygonList polygons = fixturePolygons("three_polygons.pol");
    const EngineSets sets = engineSets(polygons, 20, 20, 0.5, 3);
    const TrainingSettings settings = settingsOf({8, 8}, 40, 7);
    const NetFiles here = trainedFiles(sets, settings);
    NetFiles there;
    // The join comes at once, so this training runs by itself and its result is complete before it
    // is compared.
    std::thread([&] { there = trainedFiles(sets, settings); }).join();
    // Without this, two failed trainings would compare equal as empty strings.
    ASSERT_FALSE(here.fann.empty());
    EXPECT_EQ(here.fann, there.fann);
    EXPECT_EQ(here.snns, there.snns);
    // Changing the seed alone must change the net; otherwise the equalities above would also hold
    // for a trainer that ignored its seed.
    const NetFiles other = trainedFiles(sets, settingsOf({8, 8}, 40, 8));
    EXPECT_NE(here.fann, other.fann);
    EXPECT_NE(here.snns, other.snns);
}

// Puts the coordinates in one vector so that sets can be compared with ==. The x values come
// first, then the y values: points (1,2) and (3,4) give {1, 3, 2, 4}.
std::vector<double> pointsOf(const PatternSet& set) {
    std::vector<double> points(set.xs.get(), set.xs.get() + set.size);
    points.insert(points.end(), set.ys.get(), set.ys.get() + set.size);
    return points;
}

TEST(Trainer, TwoTrainingsAtOnceGiveWhatEachGivesAlone) {
    const PolygonList three = fixturePolygons("three_polygons.pol");
    const PolygonList corners = polygonsOf(kOppositeCornersPolygons);
    const EngineSets first = engineSets(three, 16, 16, 0.5, 3);
    const EngineSets second = engineSets(corners, 12, 12, 0.5, 5);
    const TrainingSettings settings = settingsOf({6}, 20, 9);
    // The references are made before the threads start, with nothing running beside them.
    const NetFiles firstAlone = trainedFiles(first, settings);
    const NetFiles secondAlone = trainedFiles(second, settings);
    const PatternSet drawnAlone = engineSets(three, 30, 30, 0.5, 11).test;
    // Two threads make their nets again and again at the same time, while a
    // third draws test sets: no state of one training reaches another.
    constexpr int kRounds = 4;
    // Sized before the threads start. Each thread then writes to its own vector and the results
    // are read after the joins, so no lock is needed; the sets and polygons are shared as input.
    std::vector<NetFiles> firstTogether(kRounds), secondTogether(kRounds);
    std::vector<PatternSet> drawnTogether(kRounds);
    std::thread one([&] {
        for (NetFiles& files : firstTogether) files = trainedFiles(first, settings);
    });
    std::thread two([&] {
        for (NetFiles& files : secondTogether) files = trainedFiles(second, settings);
    });
    // Repeats the draw of drawnAlone with the same arguments, so a random state shared with the
    // trainings or between draws could show up as different points.
    std::thread draws([&] {
        for (PatternSet& drawn : drawnTogether) drawn = engineSets(three, 30, 30, 0.5, 11).test;
    });
    one.join();
    two.join();
    draws.join();
    ASSERT_FALSE(firstAlone.fann.empty());
    for (int k = 0; k < kRounds; ++k) {
        EXPECT_EQ(firstTogether[k].fann, firstAlone.fann);
        EXPECT_EQ(firstTogether[k].snns, firstAlone.snns);
        EXPECT_EQ(secondTogether[k].fann, secondAlone.fann);
        EXPECT_EQ(secondTogether[k].snns, secondAlone.snns);
        EXPECT_EQ(pointsOf(drawnTogether[k]), pointsOf(drawnAlone));
    }
}

TEST(Trainer, OppositeCornersNeedAHiddenLayer) {
    const PolygonList polygons = polygonsOf(kOppositeCornersPolygons);
    const EngineSets sets = engineSets(polygons, 30, 30, 1.0, 5);
    // The two trainings differ in nothing but the hidden layer: sets, epochs and seed are the
    // same.
    const TrainingOutcome without = train({&sets.training, &sets.test}, settingsOf({}, 500, 1));
    const TrainingOutcome with = train({&sets.training, &sets.test}, settingsOf({8}, 500, 1));
    ASSERT_TRUE(without.trained() && with.trained());
    // No line puts both corners on one side of the no-polygon output: at
    // least the patterns of one corner, about 12 % of the grid, stay wrong.
    EXPECT_LT(without.training.exactMatch(), 0.9);
    // A corner square covers 0.35 x 0.35 = 0.1225 of the area, which leaves about 0.88 as the best
    // share without a hidden layer, just under this bound.
    EXPECT_LT(without.test->exactMatch(), 0.9);
    EXPECT_GT(with.training.exactMatch(), 0.98);
    EXPECT_GT(with.test->exactMatch(), 0.97);
}

// Ends a training from inside, and checks on the way that epochs are reported as 1, 2, 3 and so
// on, with none missing or repeated.
class StopAtEpoch : public TrainingObserver {
public:
    explicit StopAtEpoch(int epoch) : stopAt_(epoch) {}
    // Returning true lets the training go on. With stopAt_ 3, epochs 1 and 2 return true and epoch
    // 3 returns false, so the third epoch is the last.
    bool epochDone(const EpochReport& report, const Network&) override {
        EXPECT_EQ(report.epoch, ++heard_);
        return report.epoch < stopAt_;
    }
    int heard() const { return heard_; }

private:
    int stopAt_;
    int heard_ = 0;
};

TEST(Trainer, EndsAtTheLimitTheTargetOrWhenTold) {
    const PolygonList polygons = fixturePolygons("square.pol");
    const EngineSets sets = engineSets(polygons, 10, 10, 1.0, 1);
    const TrainingSets both{&sets.training, &sets.test};

    // The stop lies far beyond the 12 epochs allowed, so the limit has to end this training; the
    // observer just counts.
    StopAtEpoch observer(1000);
    const TrainingOutcome limited = train(both, settingsOf({4}, 12, 1), &observer);
    EXPECT_EQ(limited.end, TrainingEnd::EpochLimit);
    EXPECT_EQ(limited.last.epoch, 12);
    EXPECT_EQ(observer.heard(), 12);

    StopAtEpoch stopping(3);
    const TrainingOutcome stopped = train(both, settingsOf({4}, 100, 1), &stopping);
    EXPECT_EQ(stopped.end, TrainingEnd::Stopped);
    EXPECT_EQ(stopped.last.epoch, 3);

    // The flag is already set when the training starts, yet one epoch is expected: a stopped
    // training still has an epoch to report.
    const std::atomic<bool> stop{true};
    const TrainingOutcome flagged = train(both, settingsOf({4}, 100, 1), nullptr, &stop);
    EXPECT_EQ(flagged.end, TrainingEnd::Stopped);
    EXPECT_EQ(flagged.last.epoch, 1);

    // The 5000 epochs are a ceiling the run must stay under, so that reaching the target is what
    // ends it.
    TrainingSettings aimed = settingsOf({16}, 5000, 1);
    aimed.targetError = 0.01;
    const TrainingOutcome reached = train(both, aimed);
    EXPECT_EQ(reached.end, TrainingEnd::TargetError);
    EXPECT_LE(reached.last.trainingError, 0.01);
    EXPECT_LT(reached.last.epoch, 5000);
    // The report is the measure of the net handed back.
    EXPECT_EQ(reached.last.trainingError, reached.training.meanSquaredError);
    // Compared exactly, without a tolerance: the last report and the final measure must be the
    // same number.
    EXPECT_EQ(reached.last.testAccuracy, reached.test->exactMatch());
}

TEST(Trainer, RefusesSettingsOutOfBounds) {
    const PolygonList polygons = fixturePolygons("square.pol");
    const EngineSets sets = engineSets(polygons, 4, 4, 1.0, 1);
    // The tail shared by the three messages about hidden layers.
    const std::string hiddenBounds = "da 0 a 4 strati nascosti, ciascuno da 1 a 256 unita'";
    struct Case {
        TrainingSettings settings;
        std::string message;
    };
    TrainingSettings badError = settingsOf({4}, 10, 1);
    badError.targetError = 1.5;
    TrainingSettings notANumber = settingsOf({4}, 10, 1);
    // Comparisons with NaN are false, so a test for "below 0 or at least 1" would let it through.
    // This case requires it to be refused like 1.5.
    notANumber.targetError = std::numeric_limits<double>::quiet_NaN();
    // Most cases lie just past a bound: 5 layers against 4, 0 and 257 units against 1 to 256, 0
    // and 100001 epochs against 1 to 100000. In {16, 257} the first layer is valid, so the later
    // one has to be checked too.
    const Case cases[] = {
        {settingsOf({4, 4, 4, 4, 4}, 10, 1), "5 strati nascosti sono troppi: " + hiddenBounds},
        {settingsOf({0}, 10, 1), "uno strato nascosto di 0 unita' non si puo' avere: " + hiddenBounds},
        {settingsOf({16, 257}, 10, 1), "uno strato nascosto di 257 unita' non si puo' avere: " + hiddenBounds},
        {settingsOf({4}, 0, 1), "le epoche devono essere da 1 a 100000"},
        {settingsOf({4}, 100001, 1), "le epoche devono essere da 1 a 100000"},
        {badError, "l'errore obiettivo deve essere un numero in [0,1)"},
        {notANumber, "l'errore obiettivo deve essere un numero in [0,1)"},
    };
    for (const Case& c : cases) {
        const TrainingOutcome outcome = train({&sets.training, &sets.test}, c.settings);
        EXPECT_EQ(outcome.end, TrainingEnd::Refused);
        EXPECT_EQ(outcome.message, c.message);
        // A refusal must hand back no network, besides giving its message.
        EXPECT_FALSE(outcome.network.has_value());
    }
}

TEST(Trainer, RefusesSetsItCannotTrainOn) {
    const PolygonList one = fixturePolygons("square.pol");
    const PolygonList two = fixturePolygons("two_polygons.pol");
    const EngineSets square = engineSets(one, 4, 4, 1.0, 1);
    const EngineSets pair = engineSets(two, 4, 4, 1.0, 1);
    PatternSet empty;
    // Two outputs are a valid number, so the missing patterns are the one reason left to refuse
    // this set.
    empty.outputUnits = 2;
    PatternSet singleOutput;
    // One pattern with its arrays allocated gets past the check for patterns, so the refusal has
    // to come from the single output.
    singleOutput.size = 1;
    singleOutput.outputUnits = 1;
    singleOutput.xs = allocation::zeroedArray<double>(1);
    singleOutput.ys = allocation::zeroedArray<double>(1);
    singleOutput.outputs = allocation::zeroedArray<unsigned char>(1);
    struct Case {
        TrainingSets sets;
        std::string message;
    };
    // The last case mixes fixtures: one polygon gives 2 outputs and two polygons give 3, the
    // numbers its message names.
    const Case cases[] = {
        {{nullptr, nullptr}, "il train set non ha pattern"},
        {{&empty, nullptr}, "il train set non ha pattern"},
        {{&singleOutput, nullptr},
         "il train set ha una sola uscita: servono le uscite dei poligoni e quella di nessun poligono"},
        {{&square.training, &empty}, "il test set non ha pattern"},
        {{&square.training, &pair.test}, "il test set ha 3 uscite, il train set 2"},
    };
    for (const Case& c : cases) {
        // The check called alone and the training itself must give the same message.
        EXPECT_EQ(setsProblem(c.sets), c.message);
        const TrainingOutcome outcome = train(c.sets, settingsOf({4}, 10, 1));
        EXPECT_EQ(outcome.end, TrainingEnd::Refused);
        EXPECT_EQ(outcome.message, c.message);
    }
    // An empty message means the sets can be used. A null test set is accepted, unlike one that is
    // present but has no patterns.
    EXPECT_EQ(setsProblem({&square.training, nullptr}), "");
    EXPECT_EQ(setsProblem({&pair.training, &pair.test}), "");
}

TEST(Trainer, FannTextReadsBackToTheSameOutputs) {
    const PolygonList polygons = fixturePolygons("three_polygons.pol");
    const EngineSets sets = engineSets(polygons, 12, 12, 1.0, 2);
    // Trained without a test set, so the outcome has no test measure. The drawn set still serves
    // below as points at which to compare the nets.
    TrainingOutcome outcome = train({&sets.training, nullptr}, settingsOf({6}, 30, 4));
    ASSERT_TRUE(outcome.trained());
    EXPECT_FALSE(outcome.test.has_value());
    std::optional<Network> read = Network::fromFannText(outcome.network->fannText());
    ASSERT_TRUE(read.has_value());
    // Two inputs for x and y, the hidden layer of 6, and 4 outputs: three polygons and none.
    EXPECT_EQ(read->layerUnits(), (std::vector<int>{2, 6, 4}));
    for (int k = 0; k < sets.test.size; ++k) {
        const double* trained = outcome.network->run(sets.test.xs[k], sets.test.ys[k]);
        // Copied before the second net runs, so the comparison does not depend on what the
        // returned pointer refers to later.
        const std::vector<double> expected(trained, trained + 4);
        const double* got = read->run(sets.test.xs[k], sets.test.ys[k]);
        for (int o = 0; o < 4; ++o) EXPECT_NEAR(got[o], expected[o], 1e-6) << "pattern " << k << " output " << o;
    }
    // Text that is not a net must give an empty optional.
    EXPECT_FALSE(Network::fromFannText("not a net\n").has_value());
}

}  // namespace
