#pragma once
// A console on strings, for tests that call the readers and the dialogue in
// process: what it is given to read, and what was printed on it.

#include <sstream>
#include <string>

#include "console/console.hpp"

namespace console_capture {
// The streams, made before the console that refers to them.
struct Streams {
    std::istringstream in;
    std::ostringstream out;
};
}  // namespace console_capture

class ConsoleCapture : private console_capture::Streams, public Console {
public:
    explicit ConsoleCapture(const std::string& input)
        : console_capture::Streams{std::istringstream(input), {}}, Console(in, out) {}
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string output() const { return out.str(); }
    // What the reads have left unread.
    std::string rest() {
        std::string left;
        std::getline(in, left, '\0');
        return left;
    }
};
