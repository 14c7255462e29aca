#pragma once
// The library's task queue as one thread for each connection, up to a bound,
// so that a connection that waits for its client holds only its own thread.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace web {

class ConnectionThreads final : public httplib::TaskQueue {
public:
    // limit: the threads that run at once. REQUIRES: limit > 0.
    explicit ConnectionThreads(std::size_t limit) : limit_(limit) {}

    // Runs task on a thread of its own, once fewer than limit run; blocks the
    // caller, the accepting loop, until then.
    void enqueue(std::function<void()> task) override;

    // Returns once every thread it started has ended.
    void shutdown() override;

private:
    std::size_t limit_;
    std::size_t running_ = 0;
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace web
