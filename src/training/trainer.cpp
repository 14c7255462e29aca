// The sets checked, the training patterns copied once into FANN's data (the
// inputs mapped to [-1, 1]), then an epoch of FANN's algorithm at a time,
// each followed by the measures on both sets.
#include "training/trainer.hpp"

#include <chrono>
#include <memory>

#include "training/batch_epoch.hpp"

namespace {

constexpr const char* kOutOfMemory = "memoria insufficiente";

// Must agree with the algorithm passed to gatherSlopes and updateWeights, since train hands the
// same setting to both paths.
fann_train_enum fannAlgorithm(TrainingAlgorithm algorithm) {
    switch (algorithm) {
    case TrainingAlgorithm::Rprop:
        return FANN_TRAIN_RPROP;
    case TrainingAlgorithm::Quickprop:
        return FANN_TRAIN_QUICKPROP;
    case TrainingAlgorithm::Batch:
        return FANN_TRAIN_BATCH;
    case TrainingAlgorithm::Incremental:
        return FANN_TRAIN_INCREMENTAL;
    }
    return FANN_TRAIN_RPROP;
}

// Lets TrainData release FANN's data on every way out of train, the early refusals included;
// unique_ptr does not call it for a null pointer.
struct DestroyData {
    void operator()(fann_train_data* data) const { fann_destroy_train(data); }
};
using TrainData = std::unique_ptr<fann_train_data, DestroyData>;

// The held patterns of the training set in FANN's data, made whole or not at
// all (fann_create_train frees what it took when a part cannot be had).
TrainData trainDataOf(const PatternSet& set, int held) {
    const int outputs = set.outputUnits;
    TrainData data(fann_create_train(static_cast<unsigned>(held), 2, static_cast<unsigned>(outputs)));
    if (!data) return nullptr;
    for (int k = 0; k < held; ++k) {
        // The sample is spread over the whole set: 4 patterns held of 10 are patterns 0, 2, 5 and
        // 7. measureSet picks by the same formula, so the error reported is that of the patterns
        // trained on.
        const int pattern = static_cast<int>(heldPatternOf(k, set.size, held));
        // Moves a coordinate from [0, 1] to [-1, 1]: 0 becomes -1, 0.5 becomes 0 and 1 stays 1.
        // The targets below are copied unscaled.
        data->input[k][0] = 2 * set.xs[pattern] - 1;
        data->input[k][1] = 2 * set.ys[pattern] - 1;
        const unsigned char* wanted = set.outputsOf(pattern);
        for (int o = 0; o < outputs; ++o) data->output[k][o] = wanted[o];
    }
    return data;
}

// Starts from a fresh outcome, whose end is Refused by default and which holds no network. A
// refusal in the middle of training therefore drops the net, the notice and the measures gathered
// so far.
TrainingOutcome refusal(std::string message) {
    TrainingOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

}  // namespace

// The training set is checked first because the comparison with the test set reads its outputs. A
// null test set is accepted, while one given without patterns is refused.
std::string setsProblem(const TrainingSets& sets) {
    if (sets.training == nullptr || sets.training->size == 0) return "il train set non ha pattern";
    if (sets.training->outputUnits < 2) {
        return "il train set ha una sola uscita: servono le uscite dei poligoni e quella di nessun poligono";
    }
    if (sets.test != nullptr) {
        if (sets.test->size == 0) return "il test set non ha pattern";
        if (sets.test->outputUnits != sets.training->outputUnits) {
            return "il test set ha " + std::to_string(sets.test->outputUnits) + " uscite, il train set " +
                   std::to_string(sets.training->outputUnits);
        }
    }
    return {};
}

// Both checks come before anything is allocated, and the rest relies on them: at least one epoch,
// at least one pattern, and equal outputs in both sets. The stop flag is read only after an epoch,
// so one already set on entry still lets the first epoch run.
TrainingOutcome train(const TrainingSets& sets, const TrainingSettings& settings, TrainingObserver* observer,
                      const std::atomic<bool>* stop) {
    if (std::string problem = settingsProblem(settings); !problem.empty()) return refusal(std::move(problem));
    if (std::string problem = setsProblem(sets); !problem.empty()) return refusal(std::move(problem));
    const PatternSet& training = *sets.training;
    const int held = heldPatterns(training.size, training.outputUnits);

    TrainingOutcome outcome;
    outcome.notice = sampleNotice("il train set", training.size, training.outputUnits);
    if (sets.test != nullptr) outcome.notice += sampleNotice("il test set", sets.test->size, sets.test->outputUnits);
    outcome.network = Network::create(settings.hiddenUnits, training.outputUnits, settings.seed);
    if (!outcome.network) return refusal(kOutOfMemory);
    // Borrowed from outcome.network, which owns the net, so outcome.network must not be replaced
    // while the loop uses ann.
    struct fann* ann = outcome.network->handle();
    fann_set_training_algorithm(ann, fannAlgorithm(settings.algorithm));
    const TrainData data = trainDataOf(training, held);
    if (!data) return refusal(kOutOfMemory);

    // An algorithm that moves the weights only at an epoch's end runs the
    // training set under them in the next epoch's first half: that pass
    // measures them, and one more such pass before the first epoch starts it.
    const TrainingAlgorithm algorithm = settings.algorithm;
    const bool perEpoch = changesWeightsPerEpoch(algorithm);
    const auto start = std::chrono::steady_clock::now();
    // Leaves the slopes of the initial weights for the first updateWeights. The measures it writes
    // are those of the untrained net, and the pass in epoch 1 replaces them before they are
    // reported.
    if (perEpoch && !gatherSlopes(ann, algorithm, *data, training, outcome.training)) return refusal(kOutOfMemory);
    // Has no condition of its own: settingsProblem guarantees a limit of at least 1, so the count
    // reaches it unless another end comes first.
    for (int epoch = 1;; ++epoch) {
        if (perEpoch) {
            // The update uses the slopes of the previous pass, and the pass after it measures the
            // new weights and gathers their slopes. Swapping the two would report figures for
            // weights the net no longer has. An epoch thus costs one pass, and 300 epochs take
            // 301.
            updateWeights(ann, algorithm, *data);
            if (!gatherSlopes(ann, algorithm, *data, training, outcome.training)) return refusal(kOutOfMemory);
        } else {
            fann_train_epoch(ann, data.get());
            // Here the weights may move during the epoch, so the net it leaves has to be measured
            // by a separate run.
            if (!measureSet(*outcome.network, training, outcome.training)) return refusal(kOutOfMemory);
        }
        // Refers to outcome.last itself, so whichever break ends the loop, the caller finds the
        // last epoch's figures there.
        EpochReport& report = outcome.last;
        report.epoch = epoch;
        report.epochLimit = settings.epochs;
        report.trainingError = outcome.training.meanSquaredError;
        report.trainingAccuracy = outcome.training.exactMatch();
        if (sets.test != nullptr) {
            if (!outcome.test) outcome.test.emplace();
            if (!measureSet(*outcome.network, *sets.test, *outcome.test)) return refusal(kOutOfMemory);
            report.testError = outcome.test->meanSquaredError;
            report.testAccuracy = outcome.test->exactMatch();
        }
        // Counted from before the initial slope pass, but after the net was made and the patterns
        // were copied.
        report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool heard = observer == nullptr || observer->epochDone(report, *outcome.network);
        // The ends are tested in order: a stop wins over a target reached in the same epoch, and
        // the target wins over the epoch limit.
        if (!heard || (stop != nullptr && stop->load())) {
            outcome.end = TrainingEnd::Stopped;
            break;
        }
        if (report.trainingError <= settings.targetError) {
            outcome.end = TrainingEnd::TargetError;
            break;
        }
        if (epoch == settings.epochs) {
            outcome.end = TrainingEnd::EpochLimit;
            break;
        }
    }
    return outcome;
}
