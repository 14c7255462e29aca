// The page's thread for each connection: no more run at once than the bound,
// the server's end waits for the last, and a thread the system refuses
// leaves the connection to wait for one, or to be served on the accepting
// thread, never dropped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "web/connection_threads.hpp"

namespace {

// Refuses the threads whose turns (counted from 0) are listed, as a system
// at its limit of threads does, and starts the others.
class RefusingThreads final : public web::ConnectionThreads {
public:
    RefusingThreads(std::size_t limit, std::vector<int> refusedTurns)
        : ConnectionThreads(limit), refusedTurns_(std::move(refusedTurns)) {}

    // Released at each refusal.
    std::counting_semaphore<> refusal{0};

private:
    void startThread(std::function<void()> body) override {
        const int turn = turns_++;
        for (const int refused : refusedTurns_) {
            if (refused == turn) {
                refusal.release();
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
        }
        ConnectionThreads::startThread(std::move(body));
    }

    std::vector<int> refusedTurns_;
    int turns_ = 0;
};

TEST(ConnectionThreads, RunsNoMoreThanTheBoundAndEndsAfterTheLast) {
    web::ConnectionThreads threads(2);
    std::atomic<int> running = 0, most = 0, done = 0;
    for (int k = 0; k < 6; ++k) {
        threads.enqueue([&] {
            const int now = ++running;
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            --running;
            ++done;
        });
    }
    threads.shutdown();
    EXPECT_EQ(done, 6);
    EXPECT_LE(most, 2);
    EXPECT_GE(most, 1);
}

TEST(ConnectionThreads, WithNoThreadAtAllServesOnTheAcceptingThread) {
    RefusingThreads threads(4, {0});
    std::thread::id servedOn;
    threads.enqueue([&] { servedOn = std::this_thread::get_id(); });
    threads.shutdown();
    EXPECT_EQ(servedOn, std::this_thread::get_id());
}

TEST(ConnectionThreads, ARefusedThreadWaitsForARunningOneToEnd) {
    RefusingThreads threads(4, {1});
    std::mutex orderLock;
    std::vector<std::string> order;
    const auto note = [&](const char* event) {
        const std::lock_guard lock(orderLock);
        order.emplace_back(event);
    };
    std::binary_semaphore gate(0);
    threads.enqueue([&] {
        gate.acquire();
        note("first ends");
    });
    std::thread::id acceptor, servedOn;
    std::thread accepting([&] {
        acceptor = std::this_thread::get_id();
        threads.enqueue([&] {
            servedOn = std::this_thread::get_id();
            note("second starts");
        });
    });
    // The first still runs when the second's thread is refused.
    threads.refusal.acquire();
    gate.release();
    accepting.join();
    threads.shutdown();
    EXPECT_EQ(order, (std::vector<std::string>{"first ends", "second starts"}));
    EXPECT_NE(servedOn, acceptor);
}

}  // namespace
