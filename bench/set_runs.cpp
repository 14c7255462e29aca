// The memory benchmarks' command lines of the program, and the sizes they
// are given and print.
#include "set_runs.hpp"

#include <cstdlib>
#include <cstring>

namespace bench {

std::vector<std::string> setRunArguments(const SetRun& run, int side, const std::string& baseName) {
    std::vector<std::string> line{"-p", "bench.pol", "-g", sizeText(side), "-f", run.format};
    if (run.training) {
        line.insert(line.end(), {"--train", baseName});
    } else {
        line.insert(line.end(), {"--test", baseName, "--fraction", "1", "--seed", kSetSeed});
    }
    return line;
}

std::string sizeText(int side) { return std::to_string(side) + "x" + std::to_string(side); }

std::vector<int> sidesOf(const char* list) {
    std::vector<int> sides;
    for (const char* side = list; side != nullptr && *side != '\0';) {
        if (std::atoi(side) > 0) sides.push_back(std::atoi(side));
        side = std::strchr(side, ',');
        if (side != nullptr) ++side;
    }
    return sides;
}

}  // namespace bench
