#pragma once
// The library's task queue as one thread for each connection, up to a bound,
// so that a connection that waits for its client holds only its own thread.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace web {

class ConnectionThreads : public httplib::TaskQueue {
public:
    // limit: the threads that run at once. REQUIRES: limit > 0.
    explicit ConnectionThreads(std::size_t limit) : limit_(limit) {}
    ~ConnectionThreads() override = default;

    // Runs task on a thread of its own, once fewer than limit run; blocks the
    // caller, the accepting loop, until then. When the system gives no thread,
    // waits for a running one to end and tries again, or, with none running,
    // runs task on the caller's thread: a connection is never dropped unserved.
    void enqueue(std::function<void()> task) override;

    // Returns once every thread it started has ended.
    void shutdown() override;

protected:
    // Starts body on a new detached thread. Throws std::system_error when the
    // system gives no thread; a test overrides it to see that path taken.
    virtual void startThread(std::function<void()> body);

private:
    std::size_t limit_;
    std::size_t running_ = 0;
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace web
