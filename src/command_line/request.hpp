#pragma once
// Tells what a command line of poligoni asks for: the dialogue (perhaps with
// a seed), one scripted run, the help, the version, or nothing at all because
// it is wrong; and gives poligoni's table of options, which --help lists.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_reader.hpp"
#include "formats/format_table.hpp"

enum class RequestKind { Dialogue, ScriptedRun, Help, Version, UsageError };

enum class Verbosity { Silent, Verbose };

// The format a scripted run writes when -f does not name one.
inline constexpr FileKind kDefaultFormat = FileKind::Snns;

// Holds one pass of the dialogue's work, with every answer given.
struct ScriptedRun {
    std::string polygonFile;
    int nx = 0;
    int ny = 0;
    FileKinds formats{kDefaultFormat};  // the files of each set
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

// Returns poligoni's options, in the order --help lists them.
std::span<const OptionSpec> poligoniOptions();

// Reads what the arguments ask for. No arguments, or --seed alone, ask for the
// dialogue; --help or --version are answered as soon as read. Any other option
// makes a scripted run, which needs --polygons, --grid and at least one of
// --train and --test (that with --fraction). A fault in the arguments
// themselves (option_reader.hpp) comes first; then each option, left to right,
// is refused when repeated or when its value breaks the dialogue's rule for the
// same answer; then what the options need together. The first fault met makes a
// usage error.
Request readRequest(const std::vector<std::string_view>& arguments);
