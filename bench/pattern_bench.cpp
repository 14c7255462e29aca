// The pattern writers (SNNS, MATLAB, CSV, NumPy, svmlight) on a 4000 x 4000
// grid and a 16,000,000-point test set over three overlapping polygons, each
// against the limit of writing the same bytes from a ready buffer, and the
// whole program against the limit for all the bytes of its run.
//
//   poligoni_bench [--rounds N] [--sides A,B,...] [--writers pat,m,csv,npy,svm] [--large] [--vertices]
//                  [PROGRAM [DIRECTORY]]
//
// --writers times only the writers of those extensions; without PROGRAM the
// program itself is not timed. --vertices times instead a 2000 x 2000 grid and
// as many test points labelled by one 100,000-vertex circle against the same
// labelled by one triangle.
//
// Every timed run is a child process of its own, so that its peak memory is
// its own; the page cache is flushed before each run and the files are
// removed after it, outside the timing. The runs of one figure alternate with
// those of its limits, round after round, and each figure is the median of
// the rounds, with their minimum and maximum.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_runs.hpp"
#include "files/output_file.hpp"
#include "formats/format_table.hpp"
#include "formats/set_files.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"

namespace {

constexpr int kSide = 4000;
constexpr unsigned kSeed = 20240607u;


struct Options {
    int rounds = 5;
    std::vector<int> sides = {1000, 4000};
    bool large = false;
    bool vertices = false;
    std::string writers;  // extensions without their dots, comma-separated; empty for all
    std::string program;
    std::string directory;
};

struct Writer {
    const char* name;
    FileKind kind;
    bool training;
};

const Writer kWriters[] = {
    {"SNNS training", FileKind::Snns, true},
    {"MATLAB training", FileKind::Matlab, true},
    {"SNNS test", FileKind::Snns, false},
    {"MATLAB test", FileKind::Matlab, false},
    {"CSV training", FileKind::Csv, true},
    {"NumPy training", FileKind::Npy, true},
    {"svmlight training", FileKind::Svmlight, true},
    {"CSV test", FileKind::Csv, false},
    {"NumPy test", FileKind::Npy, false},
    {"svmlight test", FileKind::Svmlight, false},
};

// The files of the SNNS and MATLAB writers hold the date they were written.
bool dated(FileKind kind) { return kind == FileKind::Snns || kind == FileKind::Matlab; }

// The writers held to at most this many times their limit, the space set aside.
constexpr double kTableWriterBound = 1.3;

// The plain writer of the kind, for either set.
bool writeReference(FileKind kind, const std::string& baseName, const PolygonList& polygons, const SetOfFile& set) {
    return formatOf(kind).writePlain(fileNameOf(kind, baseName), polygons.view(), set, nullptr).written();
}

// One writer's job in a child: its set and points, then the timed write of
// baseName + its extension, by the program's writer or the plain one.
bench::Run runWriter(const Writer& writer, const PolygonList& polygons, const std::string& baseName,
                     bool reference) {
    return bench::inChild([&](const bench::Timer& timer) {
        bool ok = false;
        if (writer.training) {
            const TrainingSet set = makeTrainingSet(kSide, kSide);
            timer([&] {
                if (reference) {
                    ok = writeReference(writer.kind, baseName, polygons, set);
                } else {
                    ok = writeSetFile(writer.kind, baseName, polygons.view(), set).written();
                }
                return ok;
            });
        } else {
            const TestSet set = makeTestSet(kSide, kSide, 1, kSeed);
            timer([&] {
                if (reference) {
                    ok = writeReference(writer.kind, baseName, polygons, set);
                } else {
                    ok = writeSetFile(writer.kind, baseName, polygons.view(), set).written();
                }
                return ok;
            });
        }
        return ok;
    });
}

void printFigures(const char* what, const bench::Figures& figures) {
    std::printf("  %-34s %8.3f s  [%.3f .. %.3f]\n", what, figures.median, figures.min, figures.max);
}

// Whether --writers asks for the kind, by its extension.
bool asked(const Options& options, FileKind kind) {
    if (options.writers.empty()) return true;
    // Appended piece by piece, clear of GCC 12's false -Wrestrict at -O3.
    std::string list = ",";
    list += options.writers;
    list += ',';
    std::string item = ",";
    item += extensionOf(kind).substr(1);
    item += ',';
    return list.find(item) != std::string::npos;
}

void benchWriters(const Options& options, const PolygonList& polygons) {
    const std::string base = options.directory + "/set";
    const std::string nullBase = options.directory + "/null";
    for (const FileFormat& format : fileFormats()) symlink("/dev/null", fileNameOf(format.kind, nullBase).c_str());
    std::printf("Pattern writers, %d patterns each, %d overlapping polygons, files in %s\n", kSide * kSide,
                polygons.count(), options.directory.c_str());
    std::printf("limit: the same bytes from a ready %zu KiB buffer, its space set aside as the writer's is"
                " (and not)\n\n",
                OutputFile::kBufferSize / 1024);
    for (const Writer& writer : kWriters) {
        if (!asked(options, writer.kind)) continue;
        const std::string path = fileNameOf(writer.kind, base);
        std::vector<double> times;
        std::vector<double> setAside;
        std::vector<double> taken;
        long peakKiB = 0;
        long long bytes = 0;
        bool ok = true;
        for (int round = 0; round < options.rounds && ok; ++round) {
            // The three runs in a new order each round.
            for (int step = 0; step < 3; ++step) {
                bench::settle();
                switch ((round + step) % 3) {
                case 0: {
                    const bench::Run run = runWriter(writer, polygons, base, false);
                    ok = ok && run.ok;
                    bytes = bench::fileSize(path);
                    unlink(path.c_str());
                    times.push_back(run.seconds);
                    peakKiB = std::max(peakKiB, run.peakKiB);
                    break;
                }
                case 1:
                    if (bytes == 0) bytes = static_cast<long long>(1) << 28;
                    setAside.push_back(bench::limitSeconds(options.directory, {static_cast<unsigned long long>(bytes)},
                                                           OutputFile::kBufferSize, bench::Space::SetAside));
                    break;
                default:
                    taken.push_back(bench::limitSeconds(options.directory, {static_cast<unsigned long long>(bytes)},
                                                        OutputFile::kBufferSize, bench::Space::Taken));
                    break;
                }
            }
        }
        if (!ok) {
            std::printf("%s: FAILED\n", writer.name);
            std::exit(1);
        }
        const bench::Run toNull = runWriter(writer, polygons, nullBase, false);
        bench::settle();
        const bench::Run fast = runWriter(writer, polygons, base, false);
        const bench::Run reference = runWriter(writer, polygons, options.directory + "/reference", true);
        const std::string referencePath = fileNameOf(writer.kind, options.directory + "/reference");
        const bool same = fast.ok && reference.ok && bench::sameFiles(path, referencePath, dated(writer.kind));
        unlink(path.c_str());
        unlink(referencePath.c_str());

        const bench::Figures writerFigures = bench::figuresOf(times);
        const bench::Figures limitFigures = bench::figuresOf(setAside);
        const bench::Figures takenFigures = bench::figuresOf(taken);
        std::printf("%s: %.1f MB, %.1f M patterns/s, %.0f MB/s, peak %.1f MiB, %s the plain writer's file\n",
                    writer.name, bytes / 1e6, kSide * kSide / writerFigures.median / 1e6,
                    bytes / 1e6 / writerFigures.median, peakKiB / 1024.0, same ? "identical to" : "DIFFERENT from");
        printFigures("writer", writerFigures);
        printFigures("limit, space set aside", limitFigures);
        printFigures("limit, space taken as written", takenFigures);
        std::printf("  %-34s %8.2f x the limit with space set aside, %.2f x without\n", "writer / limit",
                    writerFigures.median / limitFigures.median, writerFigures.median / takenFigures.median);
        if (!dated(writer.kind)) {
            const double ratio = writerFigures.median / limitFigures.median;
            std::printf("  %-34s %8.2f x, %s\n", "bound", kTableWriterBound,
                        ratio <= kTableWriterBound ? "within it" : "BEYOND IT");
        }
        std::printf("  %-34s %8.3f s CPU, %.3f s wall; the plain writer %.2f s, %.0f x slower\n\n",
                    "to /dev/null", toNull.cpuSeconds, toNull.seconds, reference.seconds,
                    reference.seconds / writerFigures.median);
        if (!same) std::exit(1);
    }
    for (const FileFormat& format : fileFormats()) unlink(fileNameOf(format.kind, nullBase).c_str());
}

// The program as a user runs it: both sets of one format, the test set the
// whole grid, by the dialogue with its answers from a script, or by one
// command line, which writes the two files at once.
enum class Face { Dialogue, CommandLine };

void benchProgram(const Options& options, int side, char kind, Face face) {
    const std::string script = options.directory + "/session.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    std::fprintf(file, "c\nbench.pol\n%d\n%d\n%c\ns\ntrain\ns\n1\ntest\nn\n", side, side, kind);
    std::fclose(file);
    const std::string grid = std::to_string(side) + "x" + std::to_string(side);
    const std::vector<std::string> arguments =
        face == Face::Dialogue ? std::vector<std::string>{}
                               : std::vector<std::string>{"-p", "bench.pol", "-g", grid, "-f",
                                                          kind == 's' ? "snns" : "matlab", "--train", "train",
                                                          "--test", "test", "--fraction", "1", "--seed", "1"};
    const std::string input = face == Face::Dialogue ? script : "/dev/null";
    const std::string extension(extensionOf(kind == 's' ? FileKind::Snns : FileKind::Matlab));
    const std::string train = options.directory + "/train" + extension;
    const std::string test = options.directory + "/test" + extension;
    std::vector<double> times;
    std::vector<double> limits;
    std::vector<unsigned long long> sizes;
    long peakKiB = 0;
    for (int round = 0; round < options.rounds; ++round) {
        for (int step = 0; step < 2; ++step) {
            bench::settle();
            if ((round + step) % 2 == 0) {
                const bench::Run run = bench::program(options.program, arguments, options.directory, input);
                sizes = {static_cast<unsigned long long>(bench::fileSize(train)),
                         static_cast<unsigned long long>(bench::fileSize(test))};
                unlink(train.c_str());
                unlink(test.c_str());
                if (!run.ok) {
                    std::printf("poligoni %dx%d %c: FAILED\n", side, side, kind);
                    std::exit(1);
                }
                times.push_back(run.seconds);
                peakKiB = std::max(peakKiB, run.peakKiB);
            } else {
                if (sizes.empty()) sizes = {1ull << 26, 1ull << 26};
                limits.push_back(
                    bench::limitSeconds(options.directory, sizes, OutputFile::kBufferSize, bench::Space::SetAside));
            }
        }
    }
    unlink(script.c_str());
    const bench::Figures run = bench::figuresOf(times);
    const bench::Figures limit = bench::figuresOf(limits);
    std::printf("%-12s %5d x %-5d %s train+test: %7.1f MB, %.3f s [%.3f .. %.3f], limit %.3f s, %.2f x the"
                " limit, peak %.1f MiB\n",
                face == Face::Dialogue ? "dialogue" : "command line", side, side, kind == 's' ? "SNNS  " : "MATLAB",
                (sizes[0] + sizes[1]) / 1e6, run.median, run.min, run.max, limit.median, run.median / limit.median,
                peakKiB / 1024.0);
}

// A training grid of 20,000 x 20,000 (10.8 GB), against dd writing as many
// bytes from /dev/zero to the same directory.
void benchLarge(const Options& options) {
    const std::string script = options.directory + "/large.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    std::fputs("c\nbench.pol\n20000\n20000\ns\ns\nlarge\nn\nn\n", file);
    std::fclose(file);
    const std::string large = options.directory + "/large.pat";
    const std::string ddOut = options.directory + "/dd.out";
    std::vector<double> times;
    std::vector<double> dds;
    long long bytes = 0;
    for (int round = 0; round < std::min(options.rounds, 3); ++round) {
        for (int step = 0; step < 2; ++step) {
            bench::settle();
            if ((round + step) % 2 == 0) {
                const bench::Run run = bench::program(options.program, {}, options.directory, script);
                bytes = bench::fileSize(large);
                unlink(large.c_str());
                if (!run.ok) {
                    std::printf("large: FAILED\n");
                    std::exit(1);
                }
                times.push_back(run.seconds);
            } else {
                const long long count = bytes > 0 ? bytes : 10'800'000'000LL;
                const bench::Run run = bench::program(
                    "/bin/dd", {"if=/dev/zero", "of=" + ddOut, "bs=2M", "count=" + std::to_string(count),
                                "iflag=count_bytes", "status=none"},
                    options.directory, "/dev/null");
                unlink(ddOut.c_str());
                dds.push_back(run.seconds);
            }
        }
    }
    unlink(script.c_str());
    const bench::Figures run = bench::figuresOf(times);
    const bench::Figures dd = bench::figuresOf(dds);
    std::printf("poligoni 20000 x 20000 SNNS training: %.1f GB, %.2f s [%.2f .. %.2f]; dd bs=2M %.2f s [%.2f .. %.2f];"
                " %.2f x dd\n",
                bytes / 1e9, run.median, run.min, run.max, dd.median, dd.min, dd.max, run.median / dd.median);
}

// One polygon of many vertices against a triangle: a side x side grid and as
// many test points written over one circle of kCircleVertices vertices and over
// one triangle, the ratio of the two times writer by writer. Both polygons are
// read from polygon files as a user's are; the write alone is timed.
constexpr int kVerticesSide = 2000;
constexpr int kCircleVertices = 100000;

std::string writeVertexPolygon(const std::string& path, int vertices) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (vertices == 3) {
        std::fputs("0.1 0.1\n0.9 0.1\n0.5 0.9\n", file);
    } else {
        // Counterclockwise, centred in the unit square.
        const double pi = 3.14159265358979323846;
        for (int k = 0; k < vertices; ++k) {
            const double angle = 2 * pi * k / vertices;
            std::fprintf(file, "%.17g %.17g\n", 0.5 + 0.45 * std::cos(angle), 0.5 + 0.45 * std::sin(angle));
        }
    }
    std::fclose(file);
    return path;
}

bench::Run runVertexWriter(const Writer& writer, const PolygonList& polygons, const std::string& baseName) {
    return bench::inChild([&](const bench::Timer& timer) {
        bool ok = false;
        if (writer.training) {
            const TrainingSet set = makeTrainingSet(kVerticesSide, kVerticesSide);
            timer([&] {
                ok = writeSetFile(writer.kind, baseName, polygons.view(), set).written();
                return ok;
            });
        } else {
            const TestSet set = makeTestSet(kVerticesSide, kVerticesSide, 1, kSeed);
            timer([&] {
                ok = writeSetFile(writer.kind, baseName, polygons.view(), set).written();
                return ok;
            });
        }
        return ok;
    });
}

void benchVertices(const Options& options) {
    PolygonList shapes[2];
    const int vertices[2] = {kCircleVertices, 3};
    for (int s = 0; s < 2; ++s) {
        const std::string path = writeVertexPolygon(options.directory + "/shape.pol", vertices[s]);
        PolygonFileRead read = readPolygonFile(path);
        unlink(path.c_str());
        if (read.input != PolygonInput::Complete) {
            std::printf("the %d-vertex polygon file is refused\n", vertices[s]);
            std::exit(1);
        }
        shapes[s] = std::move(read.polygons);
    }
    std::printf("One polygon of %d vertices against one triangle, a %d x %d grid and as many test points\n\n",
                kCircleVertices, kVerticesSide, kVerticesSide);
    const std::string base = options.directory + "/vertices";
    for (const Writer& writer : kWriters) {
        if (writer.kind != FileKind::Snns && writer.kind != FileKind::Matlab && writer.kind != FileKind::Csv) continue;
        if (!asked(options, writer.kind)) continue;
        std::vector<double> times[2];
        for (int round = 0; round < options.rounds; ++round) {
            // Circle and triangle in turn, the first of them alternating.
            for (int step = 0; step < 2; ++step) {
                const int s = (round + step) % 2;
                bench::settle();
                const bench::Run run = runVertexWriter(writer, shapes[s], base);
                unlink((fileNameOf(writer.kind, base)).c_str());
                if (!run.ok) {
                    std::printf("%s: FAILED\n", writer.name);
                    std::exit(1);
                }
                times[s].push_back(run.seconds);
            }
        }
        const bench::Figures circle = bench::figuresOf(times[0]);
        const bench::Figures triangle = bench::figuresOf(times[1]);
        std::printf("%s:\n", writer.name);
        printFigures("circle", circle);
        printFigures("triangle", triangle);
        std::printf("  %-34s %8.2f x\n\n", "circle / triangle", circle.median / triangle.median);
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--sides" && i + 1 < argc) {
            options.sides.clear();
            for (const char* side = argv[++i]; *side != '\0';) {
                options.sides.push_back(std::atoi(side));
                side = std::strchr(side, ',');
                if (side == nullptr) break;
                ++side;
            }
        } else if (argument == "--writers" && i + 1 < argc) {
            options.writers = argv[++i];
        } else if (argument == "--large") {
            options.large = true;
        } else if (argument == "--vertices") {
            options.vertices = true;
        } else if (options.program.empty()) {
            options.program = argument;
        } else {
            options.directory = argument;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    const bench::RunDirectory directory(options.directory, "poligoni-bench");
    if (directory.path().empty()) return 1;
    options.directory = directory.path();
    const std::string polygonFile = bench::writeBenchPolygons(options.directory);
    PolygonFileRead read = readPolygonFile(polygonFile);
    const PolygonList polygons = std::move(read.polygons);
    if (read.input != PolygonInput::Complete) {
        std::fprintf(stderr, "the bench's polygon file %s is refused\n", polygonFile.c_str());
        return 1;
    }
    if (options.large) {
        benchLarge(options);
    } else if (options.vertices) {
        benchVertices(options);
    } else {
        benchWriters(options, polygons);
        if (!options.program.empty()) {
            std::printf("The program as a user runs it (polygons from bench.pol, the test set the whole grid; the limit"
                        " writes both files one after the other):\n");
            for (int side : options.sides) {
                for (const Face face : {Face::Dialogue, Face::CommandLine}) {
                    for (char kind : {'s', 'm'}) benchProgram(options, side, kind, face);
                }
            }
        }
    }
    unlink(polygonFile.c_str());
    return 0;
}
