#pragma once
// The page's training, one at a time: a worker thread trains a net on the
// sets it was started with, while the requests read the epochs so far, draw
// the latest net's regions and take the trained net's files.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pattern_reading/pattern_set.hpp"
#include "polygons/polygon.hpp"
#include "training/network.hpp"
#include "training/trainer.hpp"
#include "training/training_settings.hpp"

namespace web {

// What a training is started with: the polygons drawn, the two sets made
// from them and the settings, each already judged.
struct TrainingJob {
    PolygonList polygons;
    PatternSet training;
    std::optional<PatternSet> test;
    TrainingSettings settings;
    std::string notice;  // of sets made as a sample of their patterns (sampleNotice)
};

// One epoch's figures as the page draws them; -1 for a test set's without one.
struct EpochRow {
    int epoch = 0;
    double trainingError = 0;
    double testError = -1;
    double trainingAccuracy = 0;
    double testAccuracy = -1;
    double seconds = 0;
};

struct TrainingStatus {
    bool started = false;  // false until the first training of this server
    bool running = false;
    int epochLimit = 0;
    std::vector<EpochRow> epochs;  // from the epoch asked for on
    int epochsDone = 0;
    int picture = 0;    // the number of the latest net kept for a drawing; 0: none yet
    std::string end;    // once ended: "epoch-limit", "target-error", "stopped" or "refused"
    std::string message;  // why a training was refused
    std::string notice;   // a set held as a sample
    bool networkReady = false;  // the trained net's files can be taken
};

// The most rows one status carries: the page asks again from the last one.
inline constexpr int kMostRowsPerStatus = 5000;

class TrainingSession {
public:
    TrainingSession() = default;
    // Stops a training that runs and waits for its thread.
    ~TrainingSession();
    TrainingSession(const TrainingSession&) = delete;
    TrainingSession& operator=(const TrainingSession&) = delete;

    // Starts job on a thread of its own; false, leaving everything as it
    // was, while another training runs.
    bool start(TrainingJob job);

    // Asks the training that runs to stop after its epoch; false when none runs.
    bool stop();

    // The state, with the rows of the epochs after fromEpoch.
    TrainingStatus status(int fromEpoch) const;

    // The decision regions of the latest net kept, as a PNG of side pixels
    // drawn as poligoni-learn draws them; empty when there is no net yet or
    // memory ran out.
    std::string regionsPng(int side) const;

    // The trained net's FANN file and SNNS file, named networkName; empty
    // until a training has ended with a net.
    std::string fannText() const;
    std::string snnsText(const std::string& networkName) const;

    // The shortest time between two nets kept for drawing: a copy of the net
    // every 40 ms at most, more than the page's five pictures a second need.
    static constexpr std::chrono::milliseconds kPictureInterval{40};

private:
    class Observer;
    void run(std::shared_ptr<const TrainingJob> job);
    void keep(std::shared_ptr<const Network> network, int epoch);

    mutable std::mutex mutex_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool started_ = false;
    bool running_ = false;
    std::shared_ptr<const TrainingJob> job_;   // shared with the drawings under way
    std::shared_ptr<const Network> latest_;    // the net last kept for drawing
    int latestEpoch_ = 0;
    std::shared_ptr<const Network> trained_;   // the net a training ended with
    int picture_ = 0;
    std::vector<EpochRow> rows_;
    std::string end_;  // of the training that ended, as TrainingStatus::end
    std::string message_;
    std::string notice_;
};

}  // namespace web
