#pragma once
// The program's command lines the memory benchmarks run: one set, training
// grid or whole-grid test set, in SNNS or MATLAB, over the bench's polygons.

#include <string>
#include <vector>

namespace bench {

// The seed of every test set the memory benchmarks draw, so that runs with
// and without a limit write the same files.
inline constexpr const char* kSetSeed = "20240607";

struct SetRun {
    const char* name;       // "SNNS test"
    bool training;          // the training grid, or the test set of fraction 1
    const char* format;     // the value of -f
    const char* extension;  // of the file the run writes
};

inline constexpr SetRun kSetRuns[] = {
    {"SNNS training", true, "snns", ".pat"},
    {"MATLAB training", true, "matlab", ".m"},
    {"SNNS test", false, "snns", ".pat"},
    {"MATLAB test", false, "matlab", ".m"},
};

// The arguments of run on a side x side grid, its file named baseName plus
// the extension in the current directory, where bench.pol is. REQUIRES side >= 2.
std::vector<std::string> setRunArguments(const SetRun& run, int side, const std::string& baseName);

// The grid's size as the tables print it: "1000x1000".
std::string sizeText(int side);

// The sides of a --sides value, "300,1000,3000"; those not above 0 left out.
std::vector<int> sidesOf(const char* list);

}  // namespace bench
