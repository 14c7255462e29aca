// The scripted run's files two at a time: a file finished early takes its name
// only after those before it, and not at all after a failure; names that lead
// to a device, or no second thread, write one file after another; the
// progress line follows the first file not done.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "command_line/ordered_writes.hpp"
#include "common/parallel_ranges.hpp"
#include "support/scratch_directory.hpp"

namespace {

using namespace std::chrono_literals;

// What the files' writes did, in the order they did it, and a way for one
// write to wait for another's step.
class Log {
public:
    void add(const std::string& event) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(event);
        }
        changed_.notify_all();
    }

    // True once event is logged, false when it is not within the time.
    bool awaits(const std::string& event, std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, time, [&] { return has(event); });
    }

    std::vector<std::string> events() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    // Whether first was logged before second, both logged.
    bool before(const std::string& first, const std::string& second) {
        const std::vector<std::string> all = events();
        int a = -1;
        int b = -1;
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            if (all[i] == first && a < 0) a = i;
            if (all[i] == second && b < 0) b = i;
        }
        return a >= 0 && b >= 0 && a < b;
    }

private:
    bool has(const std::string& event) const {
        for (const std::string& logged : events_) {
            if (logged == event) return true;
        }
        return false;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

// The progress line, as the run drives it.
class LineLog final : public WriteProgress {
public:
    void started(const std::string& fileName) override { events.push_back("started " + fileName); }
    bool advanced(unsigned long long written, unsigned long long) override {
        events.push_back("advanced " + std::to_string(written));
        return true;
    }
    void ended() override { events.push_back("ended"); }
    std::vector<std::string> events;  // only ever driven under the run's lock
};

// A file's write as the engine makes it: started, a block, the name, ended;
// middle runs between the block and the name, and may wait for other files.
FileWrite fakeFile(const std::string& name, Log& log, std::function<bool()> middle = [] { return true; }) {
    return {name, [name, &log, middle](WriteProgress* progress) {
                progress->started(name);
                log.add(name + " started");
                progress->advanced(1, 2);
                const bool complete = middle();
                log.add(name + " complete");
                const bool placed = complete && progress->mayPlace();
                if (placed) log.add(name + " placed");
                progress->ended();
                log.add(name + " done");
                if (!placed) return WriteOutcome{WriteOutcome::Kind::WriteFailed, name, "Operation canceled"};
                return WriteOutcome{WriteOutcome::Kind::Written, name, {}};
            }};
}

std::vector<std::string> writtenNames(const std::vector<FileWrite>& files, WriteOutcome& outcome) {
    LineLog line;
    std::vector<std::string> names;
    outcome = writeInOrder(files, line, [&](int i, const WriteOutcome& written) {
        names.push_back(std::to_string(i) + " " + written.fileName);
    });
    return names;
}

TEST(OrderedWrites, TwoRegularFilesAtOnceEachNamedAfterThoseBefore) {
    const ScratchDirectory scratch;
    Log log;
    // The first file is complete only once the second is, and the second
    // takes its name after the first.
    bool sawSecond = false;
    const std::vector<FileWrite> files = {
        fakeFile("a.pat", log, [&] { return sawSecond = log.awaits("b.pat complete", 10s); }),
        fakeFile("b.pat", log),
        fakeFile("c.pat", log),
    };
    WriteOutcome outcome;
    EXPECT_EQ(writtenNames(files, outcome), (std::vector<std::string>{"0 a.pat", "1 b.pat", "2 c.pat"}));
    EXPECT_TRUE(outcome.written());
    EXPECT_TRUE(sawSecond);
    EXPECT_TRUE(log.before("b.pat complete", "a.pat placed"));
    EXPECT_TRUE(log.before("a.pat done", "b.pat placed"));
    EXPECT_TRUE(log.before("b.pat done", "c.pat placed"));
}

TEST(OrderedWrites, AFailureKeepsTheLaterFilesBack) {
    const ScratchDirectory scratch;
    Log log;
    const std::vector<FileWrite> files = {
        fakeFile("a.pat", log, [&] { return !log.awaits("b.pat complete", 10s); }),
        fakeFile("b.pat", log),
        fakeFile("c.pat", log),
    };
    WriteOutcome outcome;
    EXPECT_EQ(writtenNames(files, outcome), std::vector<std::string>{});
    EXPECT_EQ(outcome.kind, WriteOutcome::Kind::WriteFailed);
    EXPECT_EQ(outcome.fileName, "a.pat");
    const std::vector<std::string> events = log.events();
    EXPECT_TRUE(log.before("b.pat complete", "b.pat done"));
    for (const std::string& event : events) {
        EXPECT_NE(event, "b.pat placed");
        EXPECT_NE(event, "c.pat started");
    }
}

TEST(OrderedWrites, ALaterFailureIsTheOneReportedAfterTheFilesBefore) {
    const ScratchDirectory scratch;
    Log log;
    const std::vector<FileWrite> files = {
        fakeFile("a.pat", log, [&] { return log.awaits("b.pat done", 10s); }),
        fakeFile("b.pat", log, [] { return false; }),
        fakeFile("c.pat", log),
    };
    WriteOutcome outcome;
    EXPECT_EQ(writtenNames(files, outcome), std::vector<std::string>{"0 a.pat"});
    EXPECT_EQ(outcome.fileName, "b.pat");
    // The third file may have begun before the second's failure was known.
    for (const std::string& event : log.events()) EXPECT_NE(event, "c.pat placed");
}

struct OneAfterAnother {
    const char* name;
    const char* secondFile;
    int failingThread;  // thread_seams::failThreadsFrom, 0: none
};

void PrintTo(const OneAfterAnother& c, std::ostream* os) { *os << c.name; }

class OrderedWritesOneAfterAnother : public testing::TestWithParam<OneAfterAnother> {};

TEST_P(OrderedWritesOneAfterAnother, TheSecondBeginsOnceTheFirstIsDone) {
    const OneAfterAnother& c = GetParam();
    const ScratchDirectory scratch;
    Log log;
    const std::vector<FileWrite> files = {
        fakeFile("a.pat", log, [&] { return !log.awaits(std::string(c.secondFile) + " started", 300ms); }),
        fakeFile(c.secondFile, log),
    };
    thread_seams::failThreadsFrom(c.failingThread);
    WriteOutcome outcome;
    const std::vector<std::string> names = writtenNames(files, outcome);
    thread_seams::failThreadsFrom(0);
    EXPECT_EQ(names, (std::vector<std::string>{"0 a.pat", std::string("1 ") + c.secondFile}));
    EXPECT_TRUE(outcome.written());
    EXPECT_TRUE(log.before("a.pat done", std::string(c.secondFile) + " started"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderedWritesOneAfterAnother,
                         testing::Values(OneAfterAnother{"ANameLeadsToADevice", "/dev/null", 0},
                                         OneAfterAnother{"NoSecondThread", "b.pat", 1}),
                         [](const testing::TestParamInfo<OneAfterAnother>& info) { return info.param.name; });

TEST(OrderedWrites, TheLineShowsTheFirstFileNotDone) {
    const ScratchDirectory scratch;
    Log log;
    const std::vector<FileWrite> files = {
        {"a.pat",
         [&](WriteProgress* progress) {
             progress->started("a.pat");
             progress->advanced(10, 30);
             log.awaits("b.pat advanced", 10s);
             progress->advanced(20, 30);
             progress->mayPlace();
             progress->ended();
             return WriteOutcome{WriteOutcome::Kind::Written, "a.pat", {}};
         }},
        {"b.pat",
         [&](WriteProgress* progress) {
             progress->started("b.pat");
             progress->advanced(1, 3);  // a.pat comes first: not shown
             log.add("b.pat advanced");
             progress->mayPlace();      // a.pat is done: b.pat comes first
             progress->advanced(2, 3);
             progress->ended();
             return WriteOutcome{WriteOutcome::Kind::Written, "b.pat", {}};
         }},
    };
    LineLog line;
    const WriteOutcome outcome = writeInOrder(files, line, [](int, const WriteOutcome&) {});
    EXPECT_TRUE(outcome.written());
    EXPECT_EQ(line.events, (std::vector<std::string>{"started a.pat", "advanced 10", "advanced 20", "ended",
                                                     "started b.pat", "advanced 2", "ended"}));
}

}  // namespace
