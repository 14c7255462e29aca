// Work on a few threads, and the same work where the system gives fewer
// threads or none: every range is still done exactly once, by the threads
// that could be started.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "common/parallel_ranges.hpp"

namespace {

struct ThreadLimit {
    const char* name;
    int failFrom;     // thread_seams::failThreadsFrom
    int mostThreads;  // the threads that can then take part, the caller's among them
};

void PrintTo(const ThreadLimit& l, std::ostream* os) { *os << l.name; }

class FewerThreads : public testing::TestWithParam<ThreadLimit> {
protected:
    void SetUp() override { thread_seams::failThreadsFrom(GetParam().failFrom); }
    void TearDown() override { thread_seams::failThreadsFrom(0); }
};

TEST_P(FewerThreads, EveryRangeDoneOnceByTheThreadsStarted) {
    constexpr int kCount = 200000;
    std::vector<std::atomic<int>> visits(kCount);
    std::mutex lock;
    std::set<std::thread::id> threads;
    forEachRange(kCount, 1000, [&](int begin, int end) {
        {
            const std::lock_guard<std::mutex> held(lock);
            threads.insert(std::this_thread::get_id());
        }
        for (int i = begin; i < end; ++i) ++visits[static_cast<std::size_t>(i)];
    });
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1) << i;
    EXPECT_LE(static_cast<int>(threads.size()), GetParam().mostThreads);
}

TEST_P(FewerThreads, HelpersRunOncePerThreadStarted) {
    std::atomic<int> helpers = 0;
    int callers = 0;
    onThreads(4, [&] { ++helpers; }, [&] { ++callers; });
    EXPECT_EQ(callers, 1);
    EXPECT_EQ(helpers.load(), std::min(4, GetParam().mostThreads) - 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, FewerThreads,
                         testing::Values(ThreadLimit{"AsManyAsAsked", 0, 4}, ThreadLimit{"NoneBeyondTheCaller", 1, 1},
                                         ThreadLimit{"OneHelper", 2, 2}),
                         [](const testing::TestParamInfo<ThreadLimit>& info) { return std::string(info.param.name); });

}  // namespace
