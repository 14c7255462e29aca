// Starts the threads with the signals blocked and joins them at the end, and
// hands the ranges to them in order, as each is done with its last.
#include "common/parallel_ranges.hpp"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {
std::atomic<int> failingThread = 0;
}  // namespace

namespace thread_seams {
void failThreadsFrom(int nth) noexcept { failingThread = nth > 0 ? nth : 0; }
}  // namespace thread_seams

void onThreads(int threads, const std::function<void()>& helperWork, const std::function<void()>& callerWork) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(threads));
        const int failing = failingThread.load();
        for (int t = 1; t < threads; ++t) {
            if (failing > 0 && t >= failing) {
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            helpers.emplace_back(helperWork);
        }
    } catch (const std::exception&) {
        // No more threads to be had: those started share the work.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    callerWork();
    for (std::thread& helper : helpers) helper.join();
}

void forEachRange(int count, int minimumRange, const std::function<void(int begin, int end)>& work) {
    constexpr int kMostThreads = 4;
    // Ranges several times as many as the threads, so that none waits long
    // on one that is slow to fault its pages in.
    const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const int threads = std::min({kMostThreads, cores, std::max(1, count / std::max(1, minimumRange))});
    const int range = std::max(minimumRange, count / (4 * threads) + 1);
    std::atomic<int> next = 0;
    const std::function<void()> take = [&] {
        for (int begin; (begin = next.fetch_add(range)) < count;) work(begin, std::min(count, begin + range));
    };
    onThreads(threads, take, take);
}
