#pragma once
// Runs the real poligoni-plot binary in the current directory with a given
// command line, and collects what a user would see: both output streams and
// the exit status.

#include <set>
#include <string>
#include <vector>

namespace plot_command {

struct Limits {
    unsigned long long addressSpaceBytes = 0;  // RLIMIT_AS, 0 = none
    unsigned long long fileSizeBytes = 0;      // RLIMIT_FSIZE with SIGXFSZ ignored, 0 = none
    bool childEndsIgnored = false;              // SIGCHLD ignored, as a parent may leave it
};

struct Result {
    int exitStatus = -1;  // 0..255 as a parent sees it; -signal when killed
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments, const Limits& limits = {});

// Runs the build with seams (plot_seams_main.cpp) with the given seams
// before the arguments.
Result runWithSeams(const std::vector<std::string>& seams, const std::vector<std::string>& arguments,
                    const Limits& limits = {});

// Runs the build with seams (plot_seams_main.cpp) with "--stop-mid-write"
// and the given seams before the arguments; once the picture's first block
// is written and the process has stopped itself, sends it signal, lets it go
// on and returns how it ended. A run that never stops is returned as it ended.
Result runSignalledMidWrite(const std::vector<std::string>& seams, const std::vector<std::string>& arguments,
                            int signal);

// The names in the current directory, hidden ones included.
std::set<std::string> entries();

}  // namespace plot_command
