// FANN's epoch for these algorithms runs, pattern by pattern, the net
// forwards, its error backwards and adds the slopes up; only then does it
// move the weights. The outputs of that forward run are the net's outputs
// for the pattern, so the training set is measured there for nothing.
#include "training/batch_epoch.hpp"

// FANN's own steps of an epoch, which its public header does not declare.
extern "C" {
#include <fann_internal.h>
}

bool changesWeightsPerEpoch(TrainingAlgorithm algorithm) { return algorithm != TrainingAlgorithm::Incremental; }

bool gatherSlopes(struct fann* ann, TrainingAlgorithm algorithm, const fann_train_data& data,
                  const PatternSet& training, SetMeasure& measure) {
    // The arrays FANN's RPROP and quickprop epochs make before their first
    // pass; the batch epoch makes its slopes in the pass itself.
    if (algorithm != TrainingAlgorithm::Batch && ann->prev_train_slopes == nullptr) {
        fann_clear_train_arrays(ann);
        if (ann->prev_train_slopes == nullptr) return false;
    }
    const int outputs = training.outputUnits;
    const int held = static_cast<int>(data.num_data);
    measure = SetMeasure{};
    measure.patterns = held;
    measure.rightPerOutput.assign(static_cast<std::size_t>(outputs), 0);
    // The squared errors added in pattern order, as measureSet adds them.
    double sum = 0;
    fann_reset_MSE(ann);
    for (int k = 0; k < held; ++k) {
        const double* got = fann_run(ann, data.input[k]);
        const int pattern = static_cast<int>(heldPatternOf(k, training.size, held));
        sum += tallyPattern(got, training.outputsOf(pattern), measure);
        fann_compute_MSE(ann, data.output[k]);
        fann_backpropagate_MSE(ann);
        fann_update_slopes_batch(ann, ann->first_layer + 1, ann->last_layer - 1);
    }
    if (ann->train_slopes == nullptr) return false;
    measure.meanSquaredError = held > 0 ? sum / (static_cast<double>(held) * outputs) : 0.0;
    return true;
}

void updateWeights(struct fann* ann, TrainingAlgorithm algorithm, const fann_train_data& data) {
    switch (algorithm) {
    case TrainingAlgorithm::Rprop:
        fann_update_weights_irpropm(ann, 0, ann->total_connections);
        return;
    case TrainingAlgorithm::Quickprop:
        fann_update_weights_quickprop(ann, data.num_data, 0, ann->total_connections);
        return;
    case TrainingAlgorithm::Batch:
        fann_update_weights_batch(ann, data.num_data, 0, ann->total_connections);
        return;
    case TrainingAlgorithm::Incremental:
        break;
    }
}
