#pragma once
// An epoch of FANN's batch algorithms (RPROP, quickprop, batch) in its two
// halves, so that the pass over the training set also measures the net.

#include <doublefann.h>

#include "pattern_reading/pattern_set.hpp"
#include "training/set_measure.hpp"
#include "training/training_settings.hpp"

// True for the algorithms that change the weights only at an epoch's end,
// after a pass over every pattern: all but incremental.
bool changesWeightsPerEpoch(TrainingAlgorithm algorithm);

// The first half: runs every pattern of data through ann and gathers the
// slopes of the error, as FANN's epoch does, and measures on the way the
// weights as they stand: what measureSet gives for them on training's held
// patterns. False when FANN's training arrays cannot be had.
// REQUIRES: changesWeightsPerEpoch(algorithm); data holds training's held
// patterns in order (heldPatternOf), the inputs mapped to [-1, 1].
bool gatherSlopes(struct fann* ann, TrainingAlgorithm algorithm, const fann_train_data& data,
                  const PatternSet& training, SetMeasure& measure);

// The second half: changes the weights by the slopes gathered, as FANN's
// epoch ends. With gatherSlopes before it, the very same arithmetic as
// fann_train_epoch, so the same weights.
// REQUIRES: gatherSlopes has just run on ann with data.
void updateWeights(struct fann* ann, TrainingAlgorithm algorithm, const fann_train_data& data);
