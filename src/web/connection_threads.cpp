// One thread for each connection: started detached and counted, so that the
// server ends only once the last of them has.
#include "web/connection_threads.hpp"

#include <system_error>
#include <thread>
#include <utility>

namespace web {

void ConnectionThreads::startThread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

void ConnectionThreads::enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return running_ < limit_; });
    for (;;) {
        ++running_;
        try {
            // The task is copied, not moved: it is still at hand if no thread comes.
            startThread([this, task] {
                task();
                // Notified under the lock: shutdown() cannot return, and the
                // queue be destroyed, before this thread is done with it.
                const std::lock_guard done(mutex_);
                --running_;
                ended_.notify_all();
            });
            return;
        } catch (const std::system_error&) {
            // The system gives no thread now: wait for one to end, or, with
            // none running, serve the connection on the accepting thread.
            --running_;
            if (running_ == 0) break;
            const std::size_t before = running_;
            ended_.wait(lock, [&] { return running_ < before; });
        }
    }
    lock.unlock();
    task();
}

void ConnectionThreads::shutdown() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace web
