// Lets two workers claim the files in order, gives each file its name only
// after those before it are settled, and passes the progress line from file
// to file as each comes first.
#include "command_line/ordered_writes.hpp"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "common/parallel_ranges.hpp"
#include "files/staged_file.hpp"

namespace {

using Written = std::function<void(int i, const WriteOutcome& outcome)>;

// Tells whether the files may be written two at a time: each must be a
// regular file of its own, so that neither's bytes can reach the other's
// reader, and a second core must be there to write on.
bool writableTogether(const std::vector<FileWrite>& files) {
    if (files.size() < 2 || std::thread::hardware_concurrency() < 2) return false;
    for (const FileWrite& file : files) {
        FileTarget target;
        if (!findTarget(file.fileName, target) || target.kind == FileTarget::Kind::InPlace) return false;
    }
    return true;
}

// Holds what the workers share. Files are claimed in order, so the first
// file not settled is always being written by a worker that waits for no
// other: no file waits for ever.
class Run {
public:
    Run(const std::vector<FileWrite>& files, WriteProgress& line) : files_(files), line_(line), outcomes_(files.size()) {}

    // Claims and writes files until none is left or one before was not written.
    void work(bool caller, const Written& written) {
        for (;;) {
            const int i = next_.fetch_add(1);
            if (i >= count()) break;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (failedAt_ < i) break;
            }
            settle(i, writeFile(i));
            if (caller) report(written);
        }
    }

    // REQUIRES: every worker has returned.
    WriteOutcome firstNotWritten() const {
        if (failedAt_ < count()) return *outcomes_[failedAt_];
        return {};
    }

    // Reports every file settled so far; the caller's last report, once the
    // other worker has returned, takes in the rest.
    void reportRest(const Written& written) { report(written); }

private:
    // Gives one file its view of the run: its progress goes to the line while
    // it comes first, and its name waits for the files before it.
    class FileProgress final : public WriteProgress {
    public:
        FileProgress(Run& run, int index) : run_(run), index_(index) {}

        void started(const std::string& fileName) override {
            const std::lock_guard<std::mutex> lock(run_.mutex_);
            name_ = fileName;
            takeLineIfFirst();
        }

        bool advanced(unsigned long long written, unsigned long long expected) override {
            const std::lock_guard<std::mutex> lock(run_.mutex_);
            if (run_.failedAt_ < index_) return false;
            takeLineIfFirst();
            return run_.lineHolder_ != index_ || run_.line_.advanced(written, expected);
        }

        bool mayPlace() override {
            std::unique_lock<std::mutex> lock(run_.mutex_);
            run_.settled_.wait(lock, [&] { return run_.failedAt_ < index_ || run_.first_ == index_; });
            return run_.failedAt_ > index_;
        }

        void ended() override {
            const std::lock_guard<std::mutex> lock(run_.mutex_);
            if (run_.lineHolder_ != index_) return;
            run_.line_.ended();
            run_.lineHolder_ = -1;
        }

    private:
        // REQUIRES: run_.mutex_ held.
        void takeLineIfFirst() {
            if (run_.first_ != index_ || run_.lineHolder_ == index_) return;
            run_.line_.started(name_);
            run_.lineHolder_ = index_;
        }

        Run& run_;
        const int index_;
        std::string name_;
    };

    int count() const { return static_cast<int>(files_.size()); }

    // Writes file i. A write that runs out of memory outside the engine's own
    // storage (a name's text) ends the run as the engine's own shortage would,
    // on either thread.
    WriteOutcome writeFile(int i) {
        try {
            FileProgress progress(*this, i);
            return files_[i].write(&progress);
        } catch (const std::bad_alloc&) {
            return {WriteOutcome::Kind::OutOfMemory, {}, {}};
        }
    }

    void settle(int i, WriteOutcome outcome) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!outcome.written() && i < failedAt_) failedAt_ = i;
            outcomes_[i] = std::move(outcome);
            while (first_ < count() && outcomes_[first_]) ++first_;
        }
        settled_.notify_all();
    }

    // Reports the files written, in order, up to the first not settled or not written.
    void report(const Written& written) {
        for (;;) {
            int i = 0;
            std::optional<WriteOutcome> outcome;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (reported_ >= first_ || reported_ >= failedAt_) return;
                i = reported_++;
                outcome = outcomes_[i];
            }
            written(i, *outcome);
        }
    }

    const std::vector<FileWrite>& files_;
    WriteProgress& line_;
    std::atomic<int> next_ = 0;
    std::mutex mutex_;
    std::condition_variable settled_;  // a file settled
    // Under mutex_: each file's outcome once settled; files before first_
    // are settled; failedAt_ is the first file settled not written (INT_MAX
    // while none); files before reported_ are reported; lineHolder_ is the
    // file the line shows, -1 for none.
    std::vector<std::optional<WriteOutcome>> outcomes_;
    int first_ = 0;
    int failedAt_ = INT_MAX;
    int reported_ = 0;
    int lineHolder_ = -1;
};

}  // namespace

WriteOutcome writeInOrder(const std::vector<FileWrite>& files, WriteProgress& progress,
                          const Written& written) {
    Run run(files, progress);
    const auto helper = [&run, &written] { run.work(false, written); };
    const auto caller = [&run, &written] { run.work(true, written); };
    onThreads(writableTogether(files) ? 2 : 1, helper, caller);
    run.reportRest(written);
    return run.firstNotWritten();
}
