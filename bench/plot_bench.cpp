// poligoni-plot on a 1000 x 1000 training grid and a 1,000,000-point test set
// over three overlapping polygons: the pattern files read (patterns per
// second), the picture drawn in each format, and the whole program.
//
//   poligoni_plot_bench [path of poligoni-plot] [directory for the files]
//
// The files come from the program's own writers, about 100 MB in all, in a
// temporary directory under $TMPDIR or /tmp that is removed at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_runs.hpp"
#include "formats/pattern_files.hpp"
#include "formats/set_files.hpp"
#include "plot/picture_output.hpp"
#include "plot/plot_inputs.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 1000;
// 1000 * 1000 = 1,000,000 serves both as the count each file read must yield and as the numerator
// of the patterns per second.
constexpr int kPatterns = kSide * kSide;
constexpr int kRepeats = 5;  // best of
constexpr int kPictureSide = 800;


// Seconds on a monotonic clock, so a change of the system time cannot distort a run. The origin is
// arbitrary; only differences between two calls mean anything.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Runs job up to repeats times and returns the shortest time in seconds. The first run that
// returns false ends the series with -1, even after good ones, so callers test for a negative
// result.
template <class Job>
double bestOf(int repeats, Job job) {
    double best = 1e300;
    for (int k = 0; k < repeats; ++k) {
        const double start = now();
        if (!job()) return -1;
        best = std::min(best, now() - start);
    }
    return best;
}

// Both formats of a training grid and of a test set from a fixed seed.
bool writeSets(const std::string& directory, const PolygonList& polygons, int nx, int ny, const std::string& tag) {
    const TrainingSet training = makeTrainingSet(nx, ny);
    // At fraction 1.0 the test set has as many points as the grid, nx * ny, which the size check
    // in readingRuns relies on. The fixed seed keeps the points the same from one run of the
    // benchmark to the next.
    const TestSet test = makeTestSet(nx, ny, 1.0, 20240607u);
    for (FileKind kind : {FileKind::Snns, FileKind::Matlab}) {
        if (!writeSetFile(kind, directory + "/train" + tag, polygons.view(), training).written() ||
            !writeSetFile(kind, directory + "/test" + tag, polygons.view(), test).written()) {
            return false;
        }
    }
    return true;
}

void readingRuns(const std::string& directory) {
    std::printf("Reading %d patterns (best of %d):\n", kPatterns, kRepeats);
    std::printf("%-22s %9s %10s %14s %8s\n", "file", "seconds", "MB", "patterns/s", "MB/s");
    for (const char* name : {"train.pat", "train.m", "test.pat", "test.m"}) {
        const std::string path = directory + "/" + name;
        // The set is created inside the job, so each repeat starts from an empty one, and its
        // filling and its destruction both count in the time. A file read without error but with
        // another number of patterns also counts as failed.
        const double seconds = bestOf(kRepeats, [&] {
            PatternSet set;
            return readPatternFile(path, set).read && set.size == kPatterns;
        });
        const double megabytes = static_cast<double>(fs::file_size(path)) / 1e6;
        std::printf("%-22s %9.4f %10.1f %14.0f %8.0f\n", name, seconds, megabytes, kPatterns / seconds,
                    megabytes / seconds);
    }
}

void drawingRuns(const std::string& directory, const std::string& polygonFile, const std::string& tag,
                 const char* label) {
    PlotInputs inputs;
    const std::vector<std::string> files = {fileNameOf(FileKind::Snns, directory + "/train" + tag),
                                            fileNameOf(FileKind::Snns, directory + "/test" + tag)};
    // The inputs are read once, outside the timed job, so the figures below cover only drawing and
    // writing the picture.
    if (readPlotInputs(files, polygonFile, inputs).refused) {
        std::printf("%s: the inputs were refused\n", label);
        return;
    }
    std::printf("\nDrawing %s, %d x %d (best of %d):\n", label, kPictureSide, kPictureSide, kRepeats);
    std::printf("%-22s %9s %12s\n", "picture", "seconds", "bytes");
    for (const char* extension : {".png", ".svg", ".pdf"}) {
        const std::string picture = directory + "/picture" + extension;
        const double seconds = bestOf(
            kRepeats, [&] { return writePicture(inputs, kPictureSide, *formatOfName(picture), picture).written; });
        // extension + 1 skips the dot, so ".png" prints as "png". The size is asked for only after
        // a successful series, because file_size throws when the file does not exist.
        std::printf("%-22s %9.4f %12lld\n", extension + 1, seconds,
                    seconds < 0 ? -1LL : static_cast<long long>(fs::file_size(picture)));
        fs::remove(picture);
    }
}

void programRuns(const std::string& program, const std::string& directory, const std::string& polygonFile) {
    std::printf("\npoligoni-plot itself, training and test sets of %d patterns each with the polygons:\n", kPatterns);
    std::printf("%-22s %9s %10s\n", "inputs", "seconds", "peak MiB");
    for (const FileKind inputs : {FileKind::Snns, FileKind::Matlab}) {
        for (const char* extension : {".png", ".svg", ".pdf"}) {
            const std::string picture = directory + "/program" + extension;
            bench::Run best;
            // A negative time means no result yet, so the first good run is always taken.
            best.seconds = -1;
            for (int k = 0; k < kRepeats; ++k) {
                const bench::Run run = bench::program(program,
                                                      {fileNameOf(inputs, directory + "/train"), fileNameOf(inputs, directory + "/test"),
                                                       "-p", polygonFile, "-o", picture},
                                                      directory, "/dev/null");
                // One failed run voids the whole row, whatever the earlier runs gave.
                if (!run.ok) {
                    best.seconds = -1;
                    break;
                }
                // The whole Run is kept, so the peak memory printed is that of the fastest run,
                // not the highest of the five.
                if (best.seconds < 0 || run.seconds < best.seconds) best = run;
            }
            // Gives labels such as "pat to png", both extensions without their dots.
            const std::string label = std::string(extensionOf(inputs).substr(1)) + " to " + (extension + 1);
            std::printf("%-22s %9.3f %10.1f%s\n", label.c_str(), best.seconds, best.peakKiB / 1024.0,
                        best.seconds < 0 ? "  FAILED" : "");
            fs::remove(picture);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "";
    std::string directory;
    if (argc > 2) {
        directory = argv[2];
    } else {
        const char* base = std::getenv("TMPDIR");
        // An empty TMPDIR is treated like an unset one. mkdtemp overwrites the six X's in place,
        // so the string must be writable, and afterwards it holds the directory's real name.
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/plot-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        directory = pattern;
    }
    const std::string polygonFile = bench::writeBenchPolygons(directory);
    PolygonFileRead read = readPolygonFile(polygonFile);
    const PolygonList polygons = std::move(read.polygons);
    // The order matters: incomplete polygons stop the chain before a set is written. The small
    // grid gives 201 * 100 = 20,100 patterns, and its "-small" tag keeps its files apart from the
    // large ones.
    if (read.input != PolygonInput::Complete ||
        !writeSets(directory, polygons, kSide, kSide, "") || !writeSets(directory, polygons, 201, 100, "-small")) {
        std::printf("cannot write the sets into %s\n", directory.c_str());
        return 1;
    }
    readingRuns(directory);
    drawingRuns(directory, polygonFile, "", "a million training and a million test points (raster)");
    drawingRuns(directory, polygonFile, "-small", "a 201 x 100 grid and 20,100 test points (dots)");
    if (!program.empty()) programRuns(program, directory, polygonFile);
    // Only a directory made here is deleted; one named on the command line stays, with the set
    // files in it.
    if (argc <= 2) fs::remove_all(directory);
    return 0;
}
