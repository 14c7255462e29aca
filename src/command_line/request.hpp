#pragma once
// What a command line asks for: the dialogue (perhaps with a seed), one
// scripted run, the help, the version, or nothing at all because it is wrong.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "writers/set_files.hpp"

enum class RequestKind { Dialogue, ScriptedRun, Help, Version, UsageError };

enum class Verbosity { Silent, Verbose };

// One pass of the dialogue's work, with every answer given.
struct ScriptedRun {
    std::string polygonFile;
    int nx = 0;
    int ny = 0;
    FileKinds formats{.snns = true};  // the files of each set
    std::optional<std::string> trainingName;
    std::optional<std::string> testName;
    double fraction = 0;  // set with testName
    std::optional<unsigned> seed;
    Verbosity verbosity = Verbosity::Silent;
};

struct Request {
    RequestKind kind = RequestKind::Dialogue;
    std::optional<unsigned> seed;  // for the dialogue
    ScriptedRun run;               // for a scripted run
    std::string error;             // for a usage error: the one-line message
};

// No arguments, or --seed alone: the dialogue. --help or --version, as soon as
// read: that. Any other option makes a scripted run, which needs --polygons,
// --grid and at least one of --train and --test (that with --fraction). The
// first fault met, left to right, then in that order, makes a usage error.
Request readRequest(const std::vector<std::string_view>& arguments);
