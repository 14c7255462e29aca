#pragma once
// The trainer: a net trained by FANN on a training set, epoch after epoch,
// measured after each on the training and the test set and reported to an
// observer, until the epoch limit, the target error, the observer or the
// caller's stop flag ends it. Nothing is printed; trainings on two threads
// on different sets are independent.

#include <atomic>
#include <optional>
#include <string>

#include "pattern_reading/pattern_set.hpp"
#include "training/network.hpp"
#include "training/set_measure.hpp"
#include "training/training_settings.hpp"

// What the observer hears after each epoch, of the net as that epoch left it.
struct EpochReport {
    int epoch = 0;                  // from 1
    double trainingError = 0;       // mean squared error on the training set
    double trainingAccuracy = 0;    // the training patterns exactly right, as a fraction
    double testError = -1;          // the same on the test set; -1 without one
    double testAccuracy = -1;
    double seconds = 0;             // since the training began
    int epochLimit = 0;             // the settings' epochs, for the time left
};

class TrainingObserver {
public:
    virtual ~TrainingObserver() = default;
    // Hears each epoch; network is the net as the epoch left it, valid during
    // the call (a copy keeps it). False stops the training after this epoch.
    virtual bool epochDone(const EpochReport& report, const Network& network) = 0;
};

struct TrainingSets {
    const PatternSet* training = nullptr;
    const PatternSet* test = nullptr;  // none: only the training set is measured
};

enum class TrainingEnd {
    Refused,      // nothing trained: message says why
    EpochLimit,
    TargetError,
    Stopped,      // by the observer or the stop flag
};

struct TrainingOutcome {
    TrainingEnd end = TrainingEnd::Refused;
    std::string message;  // why it was refused, in Italian
    // What a user is told besides: a set held as a sample of its patterns.
    std::string notice;
    std::optional<Network> network;  // the trained net, unless refused
    EpochReport last;                // the last epoch's report
    SetMeasure training;             // of the trained net, per output
    std::optional<SetMeasure> test;

    bool trained() const { return end != TrainingEnd::Refused; }
};

// The sets refused for training, in Italian: no training set or no
// patterns in it, a set with one output (no polygon), a test set whose
// outputs differ from the training set's. Empty when they stand.
std::string setsProblem(const TrainingSets& sets);

// Trains a net of settings' shape on sets. stop, when given, is read
// between epochs: once it is true the training ends as Stopped. Memory that
// runs out refuses the training ("memoria insufficiente").
TrainingOutcome train(const TrainingSets& sets, const TrainingSettings& settings, TrainingObserver* observer = nullptr,
                      const std::atomic<bool>* stop = nullptr);
