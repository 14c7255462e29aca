#pragma once
// The command line of poligoni-plot: pattern files, -p for a polygon file,
// -o for the picture, --size for its side, --help, --version.

#include <string>
#include <vector>

#include "plot/picture_output.hpp"

struct PlotOptions {
    std::vector<std::string> patternFiles;
    std::string polygonFile;
    std::string output;  // named, or made from the first input's name
    PictureFormat format = PictureFormat::Png;
    int side = 800;
};

inline constexpr int kSmallestSide = 200;
inline constexpr int kLargestSide = 10000;

struct OptionsOutcome {
    enum class Kind { Run, Help, Version, Usage } kind = Kind::Run;
    std::string problem;  // for Usage: what is wrong, one line without its end
};

// Reads argv[1..argc-1] into options. Without -o the picture is the first
// pattern file's name (else the polygon file's) with its extension, if it
// has one, replaced by ".png".
OptionsOutcome parsePlotOptions(int argc, const char* const* argv, PlotOptions& options);

// The text of --help.
const char* plotHelpText();

// The text of --version.
std::string plotVersionText();
