#pragma once
// The line on standard error that shows a long write going on: the file's
// name, the part done, the bytes written of the total, the rate and the time
// left. Only on a terminal, only once a write has taken half a second,
// redrawn a few times a second and erased when the file is done or fails.

#include <chrono>
#include <cstddef>
#include <string_view>

// The line's text for written of total bytes after seconds, cut to fit
// columns (0: no bound) by shortening the name. total 0: not known.
// Returns its length; out holds at least kProgressTextRoom bytes.
inline constexpr std::size_t kProgressTextRoom = 512;
std::size_t progressText(char* out, std::string_view name, unsigned long long written, unsigned long long total,
                         double seconds, unsigned columns);

class ProgressLine {
public:
    // REQUIRES: name outlives the line.
    void start(std::string_view name);
    void expect(unsigned long long total) { total_ = total; }
    // Looks at the clock: call it as blocks reach the file, not per pattern.
    void update(unsigned long long written);
    void erase();

private:
    using Clock = std::chrono::steady_clock;
    bool active_ = false;
    bool shown_ = false;
    std::string_view name_;
    Clock::time_point start_;
    Clock::time_point nextDraw_;
    unsigned long long total_ = 0;
};
