// The program's peak resident memory and time from its command line: the
// training grid and the whole-grid test set, SNNS and MATLAB apart, written
// through symbolic links to /dev/null; with --huge a 30,000 x 30,000 test set
// against dd writing as many bytes to /dev/null and to the disk.
//
//   poligoni_memory_bench [--rounds N] [--sides A,B,...] [--huge] [--as BYTES] PROGRAM [DIRECTORY]
//
// --sides "" leaves the table out. --as limits the huge run's address space
// (4G unless given; 0: no limit; K, M, G for KiB, MiB, GiB), so that a program
// that keeps its points fails fast instead of taking the machine's memory;
// a run that fails or is killed is reported with how it ended, and the bench
// goes on. The files go to a temporary directory under $TMPDIR or /tmp.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_runs.hpp"
#include "set_runs.hpp"

namespace {

constexpr int kHugeSide = 30000;
constexpr double kTargetMiB = 64;  // what any run is to stay within, whatever the set's size

struct Options {
    int rounds = 5;
    std::vector<int> sides = {1000, 2000, 8000};
    bool huge = false;
    unsigned long long addressSpace = 4ull << 30;
    std::string program;
    std::string directory;
};

double mib(long kib) { return kib / 1024.0; }

// Whether path is still the symbolic link to /dev/null it was made: a run
// that put a file in its place wrote to the disk, and the figure is not the
// one the table means.
bool stillNull(const std::string& path) {
    char target[16] = {};
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    return length == 9 && std::strcmp(target, "/dev/null") == 0;
}

void memoryTable(const Options& options) {
    std::printf("The program's peak resident memory, its files through links to /dev/null"
                " (test sets the whole grid, seed %s):\n\n", bench::kSetSeed);
    std::printf("  %-16s %13s %10s %25s\n", "run", "size", "peak MiB", "time s  [min .. max]");
    const bench::Run floor = bench::program(options.program, {"--version"}, options.directory, "/dev/null");
    std::printf("  %-16s %13s %10.1f %10.3f\n", "--version", "-", mib(floor.peakKiB), floor.seconds);
    for (const int side : options.sides) {
        for (const bench::SetRun& job : bench::kSetRuns) {
            const std::string link = options.directory + "/null" + job.extension;
            symlink("/dev/null", link.c_str());
            std::vector<double> times;
            long peakKiB = 0;
            std::optional<bench::Run> failed;
            for (int round = 0; round < options.rounds && !failed; ++round) {
                const bench::Run run =
                    bench::program(options.program, bench::setRunArguments(job, side, "null"), options.directory, "/dev/null");
                if (!run.ok) failed = run;
                if (!stillNull(link)) {
                    std::printf("  %s: the link %s was replaced by a file\n", job.name, link.c_str());
                    unlink(link.c_str());
                    symlink("/dev/null", link.c_str());
                }
                times.push_back(run.seconds);
                peakKiB = std::max(peakKiB, run.peakKiB);
            }
            unlink(link.c_str());
            const std::string size = bench::sizeText(side);
            if (failed) {
                std::printf("  %-16s %13s FAILED: %s, peak %.1f MiB\n", job.name, size.c_str(),
                            bench::endText(*failed).c_str(), mib(failed->peakKiB));
                continue;
            }
            const bench::Figures time = bench::figuresOf(times);
            std::printf("  %-16s %13s %10.1f %10.3f  [%.3f .. %.3f]  %s\n", job.name, size.c_str(), mib(peakKiB),
                        time.median, time.min, time.max,
                        mib(peakKiB) <= kTargetMiB ? "within 64 MiB" : "OVER 64 MiB");
        }
    }
    std::printf("\n");
}

// The bytes of the huge SNNS test file: two small test files written,
// their difference per point carried on to the huge set's points; 0 when
// they were not written.
unsigned long long hugeFileBytes(const Options& options) {
    const bench::SetRun& snnsTest = bench::kSetRuns[2];
    long long sizes[2] = {0, 0};
    const int sides[2] = {100, 200};
    for (int k = 0; k < 2; ++k) {
        bench::program(options.program, bench::setRunArguments(snnsTest, sides[k], "measure"), options.directory, "/dev/null");
        const std::string path = options.directory + "/measure.pat";
        sizes[k] = bench::fileSize(path);
        unlink(path.c_str());
    }
    if (sizes[0] <= 0 || sizes[1] <= sizes[0]) return 0;
    const double perPoint = static_cast<double>(sizes[1] - sizes[0]) / (sides[1] * sides[1] - sides[0] * sides[0]);
    const double points = static_cast<double>(kHugeSide) * kHugeSide;
    return static_cast<unsigned long long>(sizes[1] + perPoint * (points - sides[1] * sides[1]));
}

bench::Run dd(const Options& options, const std::string& target, unsigned long long bytes) {
    return bench::program("/bin/dd",
                          {"if=/dev/zero", "of=" + target, "bs=2M", "count=" + std::to_string(bytes),
                           "iflag=count_bytes", "status=none"},
                          options.directory, "/dev/null");
}

// 900,000,000 test points through a link to /dev/null, then dd with as many
// bytes to /dev/null and to a file of the directory (fewer, and the time
// carried on, when the disk has not the room).
void hugeTestSet(const Options& options) {
    const unsigned long long bytes = hugeFileBytes(options);
    if (bytes == 0) std::printf("The small SNNS test files were not written: the huge file's size is not known\n");
    const std::string size = std::to_string(kHugeSide) + " x " + std::to_string(kHugeSide);
    std::printf("A %s test set (%.0f M points), SNNS, through a link to /dev/null; its file would be %.2f GB\n",
                size.c_str(), kHugeSide * 1e-6 * kHugeSide, bytes / 1e9);
    if (options.addressSpace > 0) {
        std::printf("  the program's address space limited to %.2f GiB\n", options.addressSpace / 1073741824.0);
    }
    const std::string link = options.directory + "/huge.pat";
    symlink("/dev/null", link.c_str());
    const bench::Run run = bench::program(options.program, bench::setRunArguments(bench::kSetRuns[2], kHugeSide, "huge"), options.directory,
                                          "/dev/null", options.addressSpace);
    if (!stillNull(link)) std::printf("  the link %s was replaced by a file\n", link.c_str());
    unlink(link.c_str());
    if (run.ok) {
        std::printf("  %-30s %8.2f s, peak %.1f MiB, %s\n", "poligoni", run.seconds, mib(run.peakKiB),
                    mib(run.peakKiB) <= kTargetMiB ? "within 64 MiB" : "OVER 64 MiB");
    } else {
        std::printf("  %-30s FAILED: %s after %.2f s, peak %.1f MiB\n", "poligoni", bench::endText(run).c_str(),
                    run.seconds, mib(run.peakKiB));
    }
    if (bytes == 0) return;
    const bench::Run toNull = dd(options, "/dev/null", bytes);
    std::printf("  %-30s %8.2f s%s\n", "dd bs=2M to /dev/null", toNull.seconds, toNull.ok ? "" : ", FAILED");

    struct statvfs disk {};
    const unsigned long long margin = 1ull << 30;
    const unsigned long long room = statvfs(options.directory.c_str(), &disk) == 0
                                        ? static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize
                                        : 0;
    unsigned long long written = bytes;
    if (room < bytes + margin) {
        written = room > 2 * margin ? (room - margin) / 2 : 0;
        std::printf("  the disk of %s has %.2f GB free, not the %.2f GB of the file: dd writes %.2f GB and its"
                    " time is carried on\n", options.directory.c_str(), room / 1e9, bytes / 1e9, written / 1e9);
    }
    if (written == 0) return;
    bench::settle();
    const std::string file = options.directory + "/dd.out";
    const bench::Run toDisk = dd(options, file, written);
    unlink(file.c_str());
    bench::settle();
    const double seconds = toDisk.seconds * (static_cast<double>(bytes) / written);
    std::printf("  %-30s %8.2f s, %.0f MB/s%s\n", "dd bs=2M to the disk", seconds,
                written / 1e6 / toDisk.seconds, toDisk.ok ? "" : ", FAILED");
    if (run.ok) std::printf("  %-30s %8.2f x dd to /dev/null, %.2f x dd to the disk\n", "poligoni",
                            run.seconds / toNull.seconds, run.seconds / seconds);
}

// A byte count, with K, M or G for KiB, MiB or GiB: "4G".
unsigned long long bytesOf(const char* text) {
    char* end = nullptr;
    const unsigned long long count = std::strtoull(text, &end, 10);
    switch (end != nullptr ? *end : '\0') {
    case 'K': return count << 10;
    case 'M': return count << 20;
    case 'G': return count << 30;
    default: return count;
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rounds" && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--sides" && i + 1 < argc) {
            options.sides = bench::sidesOf(argv[++i]);
        } else if (argument == "--huge") {
            options.huge = true;
        } else if (argument == "--as" && i + 1 < argc) {
            options.addressSpace = bytesOf(argv[++i]);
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
    if (options.program.empty()) {
        std::fprintf(stderr, "usage: poligoni_memory_bench [--rounds N] [--sides A,B,...] [--huge] [--as BYTES]"
                             " PROGRAM [DIRECTORY]\n");
        return 2;
    }
    const bench::RunDirectory directory(options.directory, "poligoni-memory");
    if (directory.path().empty()) return 1;
    options.directory = directory.path();
    const std::string polygonFile = bench::writeBenchPolygons(options.directory);
    if (!options.sides.empty()) memoryTable(options);
    if (options.huge) hugeTestSet(options);
    unlink(polygonFile.c_str());
    return 0;
}
