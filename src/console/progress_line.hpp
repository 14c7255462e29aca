#pragma once
// Shows a long write going on in a line on standard error: the file's name,
// the part done, the bytes written of the total, the rate and the time left.
// It appears only on a terminal, only once a write has taken half a second,
// is redrawn a few times a second and is erased when the file is done or
// fails. The dialogue and the command line give it to the writes they ask for.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/write_outcome.hpp"

// Returns the width of the terminal on standard error in columns, or 0 where
// standard error is no terminal.
unsigned terminalColumns();

// Writes length bytes of text to standard error in one write, straight to the
// descriptor; a write that fails is let go, as a progress line is a courtesy.
void writeLine(const char* text, std::size_t length);

// Writes into out the line's text for written of total bytes after seconds,
// cut to fit columns (0: no bound) by shortening the name; total 0 is not
// known. Returns the text's length.
// REQUIRES: out holds at least kProgressTextRoom bytes.
inline constexpr std::size_t kProgressTextRoom = 512;
std::size_t progressText(char* out, std::string_view name, unsigned long long written, unsigned long long total,
                         double seconds, unsigned columns);

// Draws the line of one file after another; it never asks a write to stop.
class ProgressLine final : public WriteProgress {
public:
    ProgressLine() = default;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { ended(); }

    void started(const std::string& fileName) override;
    // Looks at the clock, as blocks reach the file.
    bool advanced(unsigned long long written, unsigned long long expected) override;
    // Erases the line if it is shown.
    void ended() override;

private:
    using Clock = std::chrono::steady_clock;
    bool active_ = false;
    bool shown_ = false;
    std::string name_;
    Clock::time_point start_;
    Clock::time_point nextDraw_;
};
