// The worker thread and what it shares with the requests: every field of the
// session is read and written under its mutex; the nets kept are immutable
// once shared, so a drawing runs outside the lock on a net of its own.
#include "web/training_session.hpp"

#include <algorithm>
#include <new>

#include "common/allocation.hpp"
#include "learn/regions_drawing.hpp"
#include "plot/picture_output.hpp"
#include "training/snns_network.hpp"

namespace web {
namespace {

// The words TrainingStatus::end hands to the page. Refused leaves the switch instead of returning
// inside it, so the function returns a word on every path.
std::string endName(TrainingEnd end) {
    switch (end) {
    case TrainingEnd::EpochLimit:
        return "epoch-limit";
    case TrainingEnd::TargetError:
        return "target-error";
    case TrainingEnd::Stopped:
        return "stopped";
    case TrainingEnd::Refused:
        break;
    }
    return "refused";
}

}  // namespace

// Records each epoch's row and, at most once a kPictureInterval, a copy of
// the net for the drawings; the first epoch's net is always kept.
class TrainingSession::Observer : public TrainingObserver {
public:
    explicit Observer(TrainingSession& session) : session_(session) {}

    // Runs on the worker thread, called by train(). It always returns true: a stop is asked for
    // through stop_, which train() is handed on its own.
    bool epochDone(const EpochReport& report, const Network& network) override {
        const EpochRow row{report.epoch,          report.trainingError, report.testError,
                           report.trainingAccuracy, report.testAccuracy,  report.seconds};
        const auto now = std::chrono::steady_clock::now();
        std::shared_ptr<const Network> kept;
        // The test for epoch 1 is needed because steady_clock's zero is unspecified, so a zero
        // lastKept_ proves nothing. With epochs of 10 ms, the net of epoch 1 is kept, then that of
        // epoch 5, 40 ms later.
        if (report.epoch == 1 || now - lastKept_ >= kPictureInterval) {
            // A copy that memory refuses only leaves the older picture shown.
            if (std::optional<Network> copy = network.copy()) {
                kept = std::make_shared<const Network>(std::move(*copy));
                // Set only after a copy succeeded, so that a refused one is tried again at the
                // next epoch.
                lastKept_ = now;
            }
        }
        // Taken only now, so that requests never wait for the copy of the net. The row and its net
        // then appear under one lock.
        const std::lock_guard<std::mutex> hold(session_.mutex_);
        // The rows were reserved for the epoch limit: this push never allocates.
        session_.rows_.push_back(row);
        if (kept) session_.keep(std::move(kept), report.epoch);
        return true;
    }

private:
    TrainingSession& session_;
    std::chrono::steady_clock::time_point lastKept_{};
};

// Joins without holding mutex_: the worker takes it as its last step, and a join under the lock
// would wait forever. stop_ is atomic, so setting it needs no lock.
TrainingSession::~TrainingSession() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool TrainingSession::start(TrainingJob job) {
    auto shared = std::make_shared<const TrainingJob>(std::move(job));
    const std::lock_guard<std::mutex> hold(mutex_);
    if (running_) return false;
    // The worker's last act was to clear running_ under this lock: it is
    // past it, and the join returns at once.
    if (worker_.joinable()) worker_.join();
    rows_.clear();
    // Comes before running_ is set: a reserve that throws leaves the session not running, and a
    // later start can succeed. The epoch limit must not be negative, or the cast would ask for a
    // huge size.
    rows_.reserve(static_cast<std::size_t>(shared->settings.epochs));
    // A stop of the previous training leaves this true, which would end the new one too. stop()
    // takes the same lock, so a stop meant for the new training can't be wiped out here.
    stop_ = false;
    started_ = true;
    running_ = true;
    job_ = shared;
    // Drops only the session's reference: a drawing under way holds its own. picture_ isn't reset,
    // so a number is not used again by the next training; status() gives 0 until a net is kept.
    latest_.reset();
    trained_.reset();
    end_.clear();
    message_.clear();
    notice_ = shared->notice;
    try {
        worker_ = std::thread(&TrainingSession::run, this, shared);
    } catch (...) {
        // Without this, a thread that could not be created would make every later start() answer
        // false.
        running_ = false;
        throw;
    }
    return true;
}

bool TrainingSession::stop() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!running_) return false;
    stop_ = true;
    return true;
}

// REQUIRES: the caller holds mutex_. The net, its epoch and its number change together, so a
// reader never pairs a net with another's epoch.
void TrainingSession::keep(std::shared_ptr<const Network> network, int epoch) {
    latest_ = std::move(network);
    latestEpoch_ = epoch;
    ++picture_;
}

// Trains without the lock and gathers the outcome in locals, then publishes it under one lock: a
// status that shows running false also shows the end and the net.
void TrainingSession::run(std::shared_ptr<const TrainingJob> job) {
    std::string end;
    std::string message;
    std::string notice;
    std::shared_ptr<const Network> trained;
    int lastEpoch = 0;
    try {
        Observer observer(*this);
        // Pointers into *job, which this function's own shared_ptr keeps alive until train()
        // returns.
        const TrainingSets sets{&job->training, job->test ? &*job->test : nullptr};
        TrainingOutcome outcome = train(sets, job->settings, &observer, &stop_);
        end = endName(outcome.end);
        message = std::move(outcome.message);
        notice = std::move(outcome.notice);
        lastEpoch = outcome.last.epoch;
        if (outcome.network) trained = std::make_shared<const Network>(std::move(*outcome.network));
    } catch (const std::bad_alloc&) {
        end = "refused";
        message = std::string(kOutOfMemoryMessage);
        trained.reset();
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    end_ = std::move(end);
    message_ = std::move(message);
    // Appended, since start() has already put the job's own notice here.
    notice_ += notice;
    if (trained) {
        trained_ = trained;
        // The final net becomes the latest picture too, whatever time has passed since the last
        // one kept.
        keep(std::move(trained), lastEpoch);
    }
    running_ = false;
}

TrainingStatus TrainingSession::status(int fromEpoch) const {
    const std::lock_guard<std::mutex> hold(mutex_);
    TrainingStatus status;
    status.started = started_;
    status.running = running_;
    status.epochLimit = job_ ? job_->settings.epochs : 0;
    status.epochsDone = static_cast<int>(rows_.size());
    status.picture = latest_ ? picture_ : 0;
    status.end = end_;
    status.message = message_;
    status.notice = notice_;
    status.networkReady = trained_ != nullptr;
    // Row k holds epoch k + 1, so fromEpoch is also the index of the first row wanted: with 10
    // rows, 3 gives epochs 4 to 10. A negative value counts as 0, and one past the end gives no
    // rows.
    const std::size_t first = static_cast<std::size_t>(std::clamp(fromEpoch, 0, status.epochsDone));
    const std::size_t last = std::min(rows_.size(), first + kMostRowsPerStatus);
    status.epochs.assign(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                         rows_.begin() + static_cast<std::ptrdiff_t>(last));
    return status;
}

std::string TrainingSession::regionsPng(int side) const {
    std::shared_ptr<const TrainingJob> job;
    std::shared_ptr<const Network> network;
    int epoch = 0;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        // Job and net are taken under one lock, so both belong to the same training. The local
        // references keep them alive for the raw pointers in inputs, even if start() replaces them
        // meanwhile.
        job = job_;
        network = latest_;
        epoch = latestEpoch_;
    }
    // A net is kept only after start() has set job_, so past this line job is not null.
    if (!network) return {};
    RegionsInputs inputs;
    inputs.network = network.get();
    inputs.polygons = job->polygons.head();
    inputs.test = job->test ? &*job->test : nullptr;
    inputs.title = "epoca " + std::to_string(epoch);
    std::string bytes;
    const PictureDrawing draw = [&inputs](cairo_t* cr, const PictureLayout& layout) {
        return drawRegions(cr, layout, inputs);
    };
    if (!drawingBytes(draw, side, PictureFormat::Png, bytes).written) return {};
    return bytes;
}

std::string TrainingSession::fannText() const {
    std::shared_ptr<const Network> trained;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        trained = trained_;
    }
    return trained ? trained->fannText() : std::string();
}

std::string TrainingSession::snnsText(const std::string& networkName) const {
    std::shared_ptr<const TrainingJob> job;
    std::shared_ptr<const Network> trained;
    {
        // The algorithm written in the file comes from the job, so the job must be read under the
        // same lock as its net.
        const std::lock_guard<std::mutex> hold(mutex_);
        job = job_;
        trained = trained_;
    }
    return trained ? snnsNetworkText(*trained, networkName, job->settings.algorithm) : std::string();
}

}  // namespace web
