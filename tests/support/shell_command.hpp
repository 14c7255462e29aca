#pragma once
// A command run through the shell, for the tests that drive other programs
// (mandoc, cmake, dpkg-deb, python3, octave-cli): its status and what it
// printed on standard output and error together.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace shell {

struct Outcome {
    int exitStatus = -1;  // -1 when the shell could not run it or a signal ended it
    std::string output;
};

inline Outcome run(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Whether the program is on the PATH.
inline bool found(const std::string& program) { return run("command -v '" + program + "'").exitStatus == 0; }

// The text in single quotes for the shell.
inline std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

}  // namespace shell
