// The signals only set a flag and note which one came; the line is drawn with
// "\r" and cleared to its end in one write, straight to the descriptor.
#include "learn/training_progress.hpp"

#include <unistd.h>

#include <cstdio>

#include "console/progress_line.hpp"
#include "files/write_signals.hpp"

namespace {

// Shows how a training goes and lets a signal stop it. The constructor installs requestStop, which
// writes two file-wide variables; the trainer watches one through stopFlag, and the run reads the
// other through stoppingSignal. Only one TrainingProgress may live at a time, since a second would
// reset both and save the first one's handlers as the earlier ones.
constexpr auto kFirstDraw = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(200);
constexpr int kStoppingSignals[3] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> stopRequested{false};
volatile std::sig_atomic_t stoppingSignalNumber = 0;

// The number is stored before the flag, so whoever sees the flag set finds it there. A later
// signal replaces the number.
void requestStop(int signal) {
    stoppingSignalNumber = signal;
    stopRequested.store(true);
}

std::string percentText(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * fraction);
    return text;
}

}  // namespace

std::string trainingProgressText(const EpochReport& report, unsigned columns) {
    char error[32];
    std::snprintf(error, sizeof error, "%.6f", report.trainingError);
    std::string text = "epoca " + std::to_string(report.epoch) + "/" + std::to_string(report.epochLimit) +
                       "  errore " + error + "  esatti " + percentText(report.trainingAccuracy);
    // A negative accuracy stands for no test set.
    if (report.testAccuracy >= 0) text += " (test " + percentText(report.testAccuracy) + ")";
    // Assumes the remaining epochs take the average time so far: 40 of 100 in 50 seconds leave
    // 1.25 * 60 = 75, shown as 1:15.
    const double left = report.epoch > 0 ? report.seconds / report.epoch * (report.epochLimit - report.epoch) : 0;
    const auto whole = static_cast<long long>(left + 0.5);
    // "  mancano " and two numbers of at most 20 characters each, the colon and
    // the ending zero: 52 bytes at the most.
    char time[56];
    std::snprintf(time, sizeof time, "  mancano %lld:%02lld", whole / 60, whole % 60);
    text += time;
    // A full row could wrap, and "\r" would then return only to the start of the last row.
    if (columns > 0 && text.size() > columns - 1) text.resize(columns - 1);
    return text;
}

TrainingProgress::TrainingProgress()
    : terminal_(isatty(STDERR_FILENO) == 1), nextDraw_(Clock::now() + kFirstDraw) {
    // Cleared before the handlers go in, so that a signal arriving right after is not lost.
    stopRequested.store(false);
    stoppingSignalNumber = 0;
    for (int k = 0; k < 3; ++k) {
        struct sigaction action {};
        sigaction(kStoppingSignals[k], nullptr, &previous_[k]);
        if (previous_[k].sa_handler == SIG_IGN) continue;
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(kStoppingSignals[k], &action, nullptr);
    }
}

TrainingProgress::~TrainingProgress() {
    erase();
    for (int k = 0; k < 3; ++k) sigaction(kStoppingSignals[k], &previous_[k], nullptr);
}

// Returns true in every case: stopping goes through the flag, not through this result.
bool TrainingProgress::epochDone(const EpochReport& report, const Network&) {
    if (!terminal_) return true;
    const Clock::time_point now = Clock::now();
    if (now < nextDraw_) return true;
    nextDraw_ = now + kRedraw;
    const std::string line = write_signals::kEraseLine + trainingProgressText(report, terminalColumns());
    writeLine(line.data(), line.size());
    shown_ = true;
    return true;
}

void TrainingProgress::erase() {
    if (!shown_) return;
    writeLine(write_signals::kEraseLine, sizeof write_signals::kEraseLine - 1);
    shown_ = false;
}

const std::atomic<bool>* TrainingProgress::stopFlag() const { return &stopRequested; }

int TrainingProgress::stoppingSignal() const { return stoppingSignalNumber; }

void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only if raise returns, for instance with the signal blocked; SIGINT, 2, then gives
    // 130.
    _exit(128 + signal);
}
