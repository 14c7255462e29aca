// Draws the progress line with "\r" and clears it to the end of the line, in
// one write each time, straight to the descriptor, never touching standard
// output and its buffers.
#include "console/progress_line.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/descriptor_writes.hpp"
#include "files/write_signals.hpp"

namespace {

constexpr auto kFirstDraw = std::chrono::milliseconds(500);
constexpr auto kRedraw = std::chrono::milliseconds(250);

// "950 B", "12.3 kB", "4.5 GB": decimal units, as disks are sold.
int bytesText(char* out, std::size_t room, double bytes) {
    static constexpr const char* kUnits[] = {"B", "kB", "MB", "GB", "TB", "PB"};
    int unit = 0;
    while (bytes >= 1000 && unit < 5) {
        bytes /= 1000;
        ++unit;
    }
    return unit == 0 ? std::snprintf(out, room, "%.0f %s", bytes, kUnits[unit])
                     : std::snprintf(out, room, "%.1f %s", bytes, kUnits[unit]);
}

// "0:07", "12:34", "1:02:03".
int durationText(char* out, std::size_t room, double seconds) {
    const auto whole = static_cast<unsigned long long>(seconds + 0.5);
    const unsigned long long hours = whole / 3600;
    if (hours > 0) return std::snprintf(out, room, "%llu:%02llu:%02llu", hours, whole / 60 % 60, whole % 60);
    return std::snprintf(out, room, "%llu:%02llu", whole / 60, whole % 60);
}

}  // namespace

unsigned terminalColumns() {
    winsize size {};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

void writeLine(const char* text, std::size_t length) {
    // The line is a courtesy: a write to the terminal that fails is let go.
    const bool ignored = writeWhole(STDERR_FILENO, text, length);
    (void)ignored;
}

std::size_t progressText(char* out, std::string_view name, unsigned long long written, unsigned long long total,
                         double seconds, unsigned columns) {
    char done[32];
    char all[32];
    char rate[32];
    char left[32];
    const double perSecond = seconds > 0 ? static_cast<double>(written) / seconds : 0;
    bytesText(done, sizeof done, static_cast<double>(written));
    bytesText(rate, sizeof rate, perSecond);
    char figures[192];
    if (total >= written && total > 0) {
        bytesText(all, sizeof all, static_cast<double>(total));
        const auto percent =
            static_cast<unsigned>(100.0 * static_cast<double>(written) / static_cast<double>(total));
        if (perSecond > 0) {
            durationText(left, sizeof left, static_cast<double>(total - written) / perSecond);
        } else {
            std::snprintf(left, sizeof left, "?");
        }
        std::snprintf(figures, sizeof figures, ": %u%%, %s di %s, %s/s, mancano %s", percent, done, all, rate, left);
    } else {
        std::snprintf(figures, sizeof figures, ": %s, %s/s", done, rate);
    }
    const std::size_t figuresLength = std::strlen(figures);
    // Keeps the line narrower than the terminal: a line as wide would wrap, and
    // "\r" would no longer reach its start.
    const std::size_t width =
        columns == 0 ? kProgressTextRoom - 1 : std::min<std::size_t>(columns - 1, kProgressTextRoom - 1);
    std::size_t nameRoom = width > figuresLength ? width - figuresLength : 0;
    std::size_t length = 0;
    if (name.size() <= nameRoom) {
        std::memcpy(out, name.data(), name.size());
        length = name.size();
    } else if (nameRoom > 3) {
        // Keeps the end of the name, where it differs from its neighbours, and
        // does not start inside a character.
        std::size_t from = name.size() - (nameRoom - 3);
        while (from < name.size() && (static_cast<unsigned char>(name[from]) & 0xC0) == 0x80) ++from;
        std::memcpy(out, "...", 3);
        std::memcpy(out + 3, name.data() + from, name.size() - from);
        length = 3 + name.size() - from;
    }
    const std::size_t figuresKept = std::min(figuresLength, width - std::min(width, length));
    std::memcpy(out + length, figures, figuresKept);
    return length + figuresKept;
}

void ProgressLine::started(const std::string& fileName) {
    ended();
    name_ = fileName;
    active_ = isatty(STDERR_FILENO) == 1;
    if (!active_) return;
    start_ = Clock::now();
    nextDraw_ = start_ + kFirstDraw;
}

bool ProgressLine::advanced(unsigned long long written, unsigned long long expected) {
    if (!active_) return true;
    const Clock::time_point now = Clock::now();
    if (now < nextDraw_) return true;
    nextDraw_ = now + kRedraw;
    // Puts the erase's two steps around the text: back to the start of the
    // line, the text, then a clear to the end of the line.
    char line[kProgressTextRoom + 8];
    line[0] = write_signals::kEraseLine[0];
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::size_t length = 1 + progressText(line + 1, name_, written, expected, seconds, terminalColumns());
    const std::size_t clear = sizeof write_signals::kEraseLine - 2;
    std::memcpy(line + length, write_signals::kEraseLine + 1, clear);
    length += clear;
    shown_ = true;
    write_signals::progressLineShown(true);
    writeLine(line, length);
    return true;
}

void ProgressLine::ended() {
    if (shown_) {
        writeLine(write_signals::kEraseLine, sizeof write_signals::kEraseLine - 1);
        write_signals::progressLineShown(false);
    }
    shown_ = false;
    active_ = false;
}
