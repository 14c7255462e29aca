#pragma once
// The line on standard error that shows a training going on, as the long
// writes show theirs: the epoch of the limit, the training error, the
// exact-match accuracy on both sets and the time left. Only on a terminal,
// once the training has taken half a second, redrawn a few times a second
// and erased when it ends. SIGINT, SIGTERM and SIGHUP during the training
// stop it after the epoch under way, so that the run can say so and leave
// every file as it was.

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>

#include "training/trainer.hpp"

// The line's text for report, cut to columns - 1 characters (0: no bound).
std::string trainingProgressText(const EpochReport& report, unsigned columns);

class TrainingProgress final : public TrainingObserver {
public:
    // Takes the three signals over until it ends; the ones ignored stay so.
    TrainingProgress();
    ~TrainingProgress() override;
    TrainingProgress(const TrainingProgress&) = delete;
    TrainingProgress& operator=(const TrainingProgress&) = delete;

    bool epochDone(const EpochReport& report, const Network& network) override;
    // Erases the line if it is shown.
    void erase();

    // Set by the signals; the trainer reads it between epochs.
    const std::atomic<bool>* stopFlag() const;
    // The signal that stopped the training, or 0.
    int stoppingSignal() const;

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point nextDraw_;
    struct sigaction previous_[3];
};

// Ends the process as signal would, once the run has said what it left.
[[noreturn]] void endBySignal(int signal);
