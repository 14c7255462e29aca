// The ranges handed to the threads in order, as each is done with its last.
#include "common/parallel_ranges.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

void forEachRange(int count, int minimumRange, const std::function<void(int begin, int end)>& work) {
    constexpr int kMostThreads = 4;
    // Ranges several times as many as the threads, so that none waits long
    // on one that is slow to fault its pages in.
    const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const int threads = std::min({kMostThreads, cores, std::max(1, count / std::max(1, minimumRange))});
    const int range = std::max(minimumRange, count / (4 * threads) + 1);
    std::atomic<int> next = 0;
    const auto take = [&] {
        for (int begin; (begin = next.fetch_add(range)) < count;) work(begin, std::min(count, begin + range));
    };
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(threads));
        for (int t = 1; t < threads; ++t) helpers.emplace_back(take);
    } catch (const std::exception&) {
        // No more threads to be had: those started share the ranges.
    }
    take();
    for (std::thread& helper : helpers) helper.join();
}
