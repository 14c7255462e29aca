#pragma once
// Runs the real poligoni binary in a fresh temporary directory with a given
// standard input and command line, and collects what a user would see: the
// standard output and error, the exit status and every file the run left in
// the directory.

#include <map>
#include <string>
#include <vector>

namespace transcript {

// A file (or, with isDirectory, an empty directory) put in the run's directory
// before the program starts. Fixtures are not reported among the files written.
struct Fixture {
    std::string name;
    std::string content;
    bool isDirectory = false;
};

// A fixture copied from tests/fixtures.
Fixture fixtureFile(const std::string& fixtureName);

struct Limits {
    unsigned long long addressSpaceBytes = 0;  // RLIMIT_AS, 0 = none
    unsigned long long fileSizeBytes = 0;      // RLIMIT_FSIZE with SIGXFSZ ignored, 0 = none
    int timeoutSeconds = 120;
};

// Whether the pattern files' date texts are masked in Result::files.
enum class Dates { Masked, Kept };

// One run: its standard input, its arguments after the program's name, and
// the clock it sees: the machine's, or with pinnedClock ("2001-02-03
// 04:05:06") that second at every read, through libfaketime's faketime.
struct Invocation {
    std::string input;
    std::vector<std::string> arguments;
    std::vector<Fixture> fixtures;
    Limits limits;
    std::string pinnedClock;
    Dates dates = Dates::Masked;
};

struct Result {
    std::string output;
    std::string errors;  // standard error
    int exitStatus = -1;  // 0..255 as a parent sees it; -signal when killed
    bool timedOut = false;
    std::map<std::string, std::string> files;  // name -> content, date text masked
};

Result run(const std::string& input, const std::vector<Fixture>& fixtures = {}, const Limits& limits = {});
Result run(const Invocation& invocation);

// Whether faketime is there to pin a run's clock.
bool clockCanBePinned();

// The date text of the pattern files' date lines ("generated at ..."),
// replaced by "<DATE>".
std::string maskDates(const std::string& content);

}  // namespace transcript
