#pragma once
// What a finished training tells its user, in Italian, the same from every
// front end: how it ended, the epochs, the time, the error and the
// exact-match accuracy on the training and test sets, and each output's.
//
//   addestramento: 300 epoche (raggiunto il limite di epoche), 1.24 s
//   errore quadratico medio: train 0.004512, test 0.007730
//   esatti: train 98.75 % (3555 di 3600), test 96.22 % (1732 di 1800)
//   uscita 1 (poligono 1): train 99.42 %, test 98.50 %
//   ...
//   uscita 4 (nessun poligono): train 99.11 %, test 97.94 %

#include <string>

#include "training/trainer.hpp"

// The lines above for outcome, each ended by "\n"; the test figures only
// where a test set was measured.
// REQUIRES: outcome.trained().
std::string trainingSummary(const TrainingOutcome& outcome);

// How a training ended, as the first line says it.
std::string endWords(TrainingEnd end);
