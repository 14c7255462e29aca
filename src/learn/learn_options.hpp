#pragma once
// poligoni-learn's command line: its option table, read through the option
// reader the programs share, each value checked against the trainer's
// bounds, then what the options need together.

#include <optional>
#include <string>
#include <vector>

#include "plot/picture_output.hpp"
#include "training/training_settings.hpp"

struct LearnOptions {
    // The sets from pattern files: the training file and perhaps a test file.
    std::vector<std::string> patternFiles;
    std::string polygonFile;  // -p: the outlines, and with -g the polygons the sets are made of
    // With -g the sets are made on the fly, as poligoni makes them.
    std::optional<int> nx;
    int ny = 0;
    double fraction = 0;  // of the test set made on the fly; 0 for none
    TrainingSettings settings;
    std::string netName;  // NAME of NAME.fann and NAME.net
    std::string picture;  // -o; empty for none
    PictureFormat pictureFormat = PictureFormat::Png;
    int side = 800;
    bool verbose = false;
};

struct LearnCommand {
    enum class Kind { Run, Help, Version, Usage } kind = Kind::Run;
    std::string problem;  // for Usage: what is wrong, one line without its end
    LearnOptions options;
};

// Reads argv[1..argc-1]. Without --net the files are named after the
// training file, or with -g after the polygon file, without its extension.
LearnCommand readLearnCommand(int argc, const char* const* argv);

// The text of --help.
std::string learnHelpText();
