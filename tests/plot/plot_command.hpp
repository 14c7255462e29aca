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
};

struct Result {
    int exitStatus = -1;  // 0..255 as a parent sees it; -signal when killed
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments, const Limits& limits = {});

// The names in the current directory, hidden ones included.
std::set<std::string> entries();

}  // namespace plot_command
