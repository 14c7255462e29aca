// The least address space (RLIMIT_AS, as prlimit --as sets it) in which the
// program writes the same files as without a limit, found by bisection, for
// training grids and whole-grid test sets of several sizes in SNNS and MATLAB,
// beside the bound of what stored points take and the least in which the
// program starts.
//
//   poligoni_limit_bench [--sides A,B,...] [--repeats N] PROGRAM [DIRECTORY]
//
// The seed is fixed, so the limited run's files must equal the unlimited
// run's byte for byte (their date line excepted); a run that fails, is killed
// or writes other files counts as not done at that limit. The least limit is
// run again --repeats times, to show whether it holds from run to run. The
// runs' own messages (out of memory, most of them) are discarded.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>

#include "bench_runs.hpp"
#include "set_runs.hpp"

namespace {

constexpr unsigned long long kMiB = 1ull << 20;
constexpr unsigned long long kStep = 16 * 1024;           // the bisection's resolution
constexpr unsigned long long kHighest = 64ull << 30;      // no limit searched above this
constexpr unsigned long long kBoundSlack = 2 * kMiB;      // the bound's allowance beside the points

struct Options {
    std::vector<int> sides = {2, 300, 1000, 3000};  // 2 x 2: the least of any run
    int repeats = 3;
    std::string program;
    std::string directory;
};

double inMiB(unsigned long long bytes) { return static_cast<double>(bytes) / kMiB; }

// Whether one run within limit bytes is done: it returns true when the run
// exited 0 with the files expected, and sets how it ended otherwise.
using Attempt = std::function<bool(unsigned long long limit, std::string& end)>;

struct Least {
    unsigned long long bytes = 0;  // 0: none up to kHighest
    std::string below;             // how the run ended just below it
    int held = 0;                  // of the repeats at the least limit, those done
};

// The least limit within kStep: a limit that suffices found by doubling,
// then halved down to the one below which the attempt fails.
Least leastLimit(const Attempt& attempt, unsigned long long start, int repeats) {
    Least least;
    std::string end;
    unsigned long long high = std::max<unsigned long long>(start, 4 * kMiB);
    while (!attempt(high, end)) {
        if (high >= kHighest) return least;
        high *= 2;
    }
    unsigned long long low = 0;
    least.below = "no run at 0 bytes";
    while (high - low > kStep) {
        const unsigned long long middle = low + (high - low) / 2 / 4096 * 4096;
        if (attempt(middle, end)) {
            high = middle;
        } else {
            low = middle;
            least.below = end;
        }
    }
    least.bytes = high;
    for (int k = 0; k < repeats; ++k) least.held += attempt(high, end) ? 1 : 0;
    return least;
}

// The attempt of a set's run: the unlimited run's file as the reference.
Attempt setAttempt(const Options& options, const bench::SetRun& set, int side) {
    const std::string reference = options.directory + "/reference" + set.extension;
    const std::string limited = options.directory + "/limited" + set.extension;
    return [=, &options](unsigned long long limit, std::string& end) {
        const bench::Run run = bench::program(options.program, bench::setRunArguments(set, side, "limited"),
                                              options.directory, "/dev/null", limit);
        const bool same = run.ok && bench::sameFiles(reference, limited, true);
        unlink(limited.c_str());
        end = run.ok ? "other files" : bench::endText(run);
        return same;
    };
}

void printLeast(const char* what, const std::string& size, const Least& least, unsigned long long bound,
                unsigned long long startup, int repeats) {
    if (least.bytes == 0) {
        std::printf("  %-16s %11s  not done within %.0f GiB\n", what, size.c_str(), inMiB(kHighest) / 1024);
        return;
    }
    std::printf("  %-16s %11s %10.2f", what, size.c_str(), inMiB(least.bytes));
    if (bound > 0) {
        std::printf(" %10.2f %10.2f %7.2f x", inMiB(bound), inMiB(least.bytes - std::min(least.bytes, startup)),
                    static_cast<double>(least.bytes - std::min(least.bytes, startup)) / bound);
    } else {
        std::printf(" %10s %10s %9s", "-", "-", "-");
    }
    std::printf("  %d/%d  %s\n", least.held, repeats, least.below.c_str());
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--sides" && i + 1 < argc) {
            options.sides = bench::sidesOf(argv[++i]);
        } else if (argument == "--repeats" && i + 1 < argc) {
            options.repeats = std::max(0, std::atoi(argv[++i]));
        } else if (options.program.empty()) {
            options.program = argument;
        } else {
            options.directory = argument;
        }
    }
    return options;
}

void limits(const Options& options) {
    std::printf("The least address space in which poligoni writes the unlimited run's files (seed %s), to %llu KiB;\n"
                "bound: 16 bytes a test point + 1 byte a pattern + 2 MiB; own: the least less the least to start\n\n",
                bench::kSetSeed, kStep / 1024);
    std::printf("  %-16s %11s %10s %10s %10s %9s  %-4s %s\n", "run", "size", "least MiB", "bound MiB", "own MiB",
                "own/bound", "held", "just below the least");
    const Attempt version = [&](unsigned long long limit, std::string& end) {
        const bench::Run run = bench::program(options.program, {"--version"}, options.directory, "/dev/null", limit);
        end = bench::endText(run);
        return run.ok;
    };
    const Least start = leastLimit(version, 64 * kMiB, options.repeats);
    printLeast("--version", "-", start, 0, 0, options.repeats);
    for (const int side : options.sides) {
        for (const bench::SetRun& set : bench::kSetRuns) {
            const std::string reference = options.directory + "/reference" + set.extension;
            const bench::Run unlimited = bench::program(
                options.program, bench::setRunArguments(set, side, "reference"), options.directory, "/dev/null");
            const std::string size = bench::sizeText(side);
            if (!unlimited.ok) {
                std::printf("  %-16s %11s  FAILED without a limit: %s\n", set.name, size.c_str(),
                            bench::endText(unlimited).c_str());
                continue;
            }
            const unsigned long long patterns = static_cast<unsigned long long>(side) * side;
            const unsigned long long bound = (set.training ? 0 : 16 * patterns) + patterns + kBoundSlack;
            const Least least = leastLimit(setAttempt(options, set, side), start.bytes + bound, options.repeats);
            unlink(reference.c_str());
            printLeast(set.name, size, least, bound, start.bytes, options.repeats);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (options.program.empty()) {
        std::fprintf(stderr, "usage: poligoni_limit_bench [--sides A,B,...] [--repeats N] PROGRAM [DIRECTORY]\n");
        return 2;
    }
    const bench::RunDirectory directory(options.directory, "poligoni-limits");
    if (directory.path().empty()) return 1;
    options.directory = directory.path();
    const std::string polygonFile = bench::writeBenchPolygons(options.directory);
    // The runs' standard error is the bench's: the messages of hundreds of
    // runs that fail on purpose would bury the table.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDERR_FILENO);
        close(quiet);
    }
    limits(options);
    unlink(polygonFile.c_str());
    return 0;
}
