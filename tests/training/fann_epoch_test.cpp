// The trainer against FANN's own epochs: for every algorithm, each epoch
// leaves the weights fann_train_epoch leaves, and each epoch's report gives
// the training set's measure that measureSet takes of the net it left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "training/trainer.hpp"
#include "training/training_sets.hpp"

namespace {

// Each epoch's report and the net as it stood, in FANN's text.
struct EpochRecorder : TrainingObserver {
    std::vector<EpochReport> reports;
    std::vector<std::string> nets;
    bool epochDone(const EpochReport& report, const Network& network) override {
        reports.push_back(report);
        nets.push_back(network.fannText());
        return true;
    }
};

struct DestroyData {
    void operator()(fann_train_data* data) const { fann_destroy_train(data); }
};

TEST(FannEpoch, EveryAlgorithmMovesTheWeightsAsFannsEpochAndMeasuresTheNetItLeft) {
    const PolygonList polygons = fixturePolygons("three_polygons.pol");
    const EngineSets sets = engineSets(polygons, 16, 12, 0.5, 5);
    const PatternSet& training = sets.training;
    const int outputs = training.outputUnits;
    const struct {
        TrainingAlgorithm algorithm;
        fann_train_enum fann;
    } cases[] = {{TrainingAlgorithm::Rprop, FANN_TRAIN_RPROP},
                 {TrainingAlgorithm::Quickprop, FANN_TRAIN_QUICKPROP},
                 {TrainingAlgorithm::Batch, FANN_TRAIN_BATCH},
                 {TrainingAlgorithm::Incremental, FANN_TRAIN_INCREMENTAL}};
    for (const auto& c : cases) {
        TrainingSettings settings;
        settings.hiddenUnits = {6, 5};
        settings.algorithm = c.algorithm;
        settings.epochs = 12;
        settings.seed = 4;
        EpochRecorder recorder;
        const TrainingOutcome outcome = train({&training, &sets.test}, settings, &recorder);
        ASSERT_TRUE(outcome.trained()) << outcome.message;
        ASSERT_EQ(recorder.reports.size(), 12u);

        // The same net trained by FANN's own epoch on every pattern, its
        // inputs mapped to [-1, 1] as the trainer maps them.
        std::optional<Network> net = Network::create(settings.hiddenUnits, outputs, settings.seed);
        ASSERT_TRUE(net);
        fann_set_training_algorithm(net->handle(), c.fann);
        const std::unique_ptr<fann_train_data, DestroyData> data(
            fann_create_train(static_cast<unsigned>(training.size), 2, static_cast<unsigned>(outputs)));
        ASSERT_TRUE(data);
        for (int k = 0; k < training.size; ++k) {
            data->input[k][0] = 2 * training.xs[k] - 1;
            data->input[k][1] = 2 * training.ys[k] - 1;
            for (int o = 0; o < outputs; ++o) data->output[k][o] = training.outputsOf(k)[o];
        }
        for (std::size_t epoch = 0; epoch < recorder.reports.size(); ++epoch) {
            fann_train_epoch(net->handle(), data.get());
            SetMeasure measure;
            ASSERT_TRUE(measureSet(*net, training, measure));
            const EpochReport& report = recorder.reports[epoch];
            EXPECT_EQ(recorder.nets[epoch], net->fannText()) << static_cast<int>(c.algorithm) << " epoch " << epoch;
            EXPECT_EQ(report.trainingError, measure.meanSquaredError) << static_cast<int>(c.algorithm);
            EXPECT_EQ(report.trainingAccuracy, measure.exactMatch()) << static_cast<int>(c.algorithm);
        }
        EXPECT_EQ(outcome.training.rightPerOutput, [&] {
            SetMeasure measure;
            EXPECT_TRUE(measureSet(*net, training, measure));
            return measure.rightPerOutput;
        }());
    }
}

}  // namespace
