#pragma once
// Reads a FIFO that a running program writes, in a thread of its own: slowly
// at first, so that the program's write lasts as long as the test needs,
// then at full speed; or closed early, after some bytes, as a reader that
// goes away.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

class FifoReader {
public:
    // Reads at about 1.6 MB/s until speedUp() or slowFor has passed; closes
    // the FIFO once closeAfter bytes are read.
    explicit FifoReader(const std::string& path, std::chrono::milliseconds slowFor = std::chrono::hours(1),
                        std::size_t closeAfter = std::string::npos)
        : thread_([this, path, slowFor, closeAfter] { read(path, slowFor, closeAfter); }) {}
    ~FifoReader() {
        speedUp();
        if (thread_.joinable()) thread_.join();
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    void speedUp() { fast_ = true; }

    // What was read, once the writer has closed its end (or the reader its
    // own), at the pace set.
    std::string finish() {
        if (thread_.joinable()) thread_.join();
        return content_;
    }

private:
    void read(const std::string& path, std::chrono::milliseconds slowFor, std::size_t closeAfter) {
        // Non-blocking, so that the open itself never waits for a writer.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(120);
        char buffer[1 << 16];
        while (std::chrono::steady_clock::now() < deadline && content_.size() < closeAfter) {
            if (!fast_ && std::chrono::steady_clock::now() - start >= slowFor) fast_ = true;
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 50);
            const std::size_t room = fast_ ? sizeof buffer : 16384;
            const ssize_t got = ::read(fd, buffer, std::min(room, closeAfter - content_.size()));
            if (got > 0) {
                content_.append(buffer, static_cast<std::size_t>(got));
                if (!fast_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else if (got == 0 && writerSeen_) {
                break;  // the writer has closed its end
            }
            writerSeen_ = writerSeen_ || got > 0;
        }
        close(fd);
    }

    std::atomic<bool> fast_{false};
    bool writerSeen_ = false;
    std::string content_;
    std::thread thread_;
};
