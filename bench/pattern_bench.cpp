// The four pattern writers on a 4000 x 4000 grid and a 16,000,000-point test
// set over three overlapping polygons, each against the disk and against the
// fprintf baseline, and the whole program as a user runs it.
//
//   poligoni_bench [path of poligoni] [directory for the files]
//
// Every writer runs in a child process of its own, so that its peak memory is
// its own: the working arrays it needs (flags, points, membership table) are
// made in the child.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "baseline_writers.hpp"
#include "common/allocation.hpp"
#include "polygons/polygon_input.hpp"
#include "writers/matlab_writer.hpp"
#include "writers/snns_writer.hpp"

namespace {

constexpr int kSide = 4000;
constexpr int kPatterns = kSide * kSide;
constexpr int kRepeats = 3;  // fast writer and limit, best of each

const std::vector<std::vector<std::pair<double, double>>> kPolygons = {
    {{0.05, 0.1}, {0.7, 0.2}, {0.3, 0.85}},
    {{0.3, 0.3}, {0.95, 0.35}, {0.85, 0.9}, {0.25, 0.75}},
    {{0.5, 0.05}, {0.8, 0.2}, {0.8, 0.6}, {0.5, 0.75}, {0.2, 0.6}, {0.2, 0.2}},
};

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Measure {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs job in a child; job returns its own time in seconds, or < 0 on failure.
Measure inChild(const std::function<double()>& job) {
    int channel[2];
    if (pipe(channel) != 0) std::abort();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double seconds = job();
        if (write(channel[1], &seconds, sizeof seconds) != sizeof seconds) _exit(2);
        _exit(0);
    }
    close(channel[1]);
    Measure measure;
    double seconds = -1;
    const bool got = read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    measure.ok = got && seconds >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    measure.seconds = seconds;
    measure.peakKiB = usage.ru_maxrss;
    return measure;
}

long long fileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The test points as the program draws them, from a fixed seed.
void drawPoints(double* xs, double* ys, int n) {
    std::srand(20240607u);
    for (int i = 0; i < n; ++i) {
        xs[i] = std::rand() / 2147483648.0;
        ys[i] = std::rand() / 2147483648.0;
    }
}

// The same number of bytes written from a ready 1 MiB buffer into a new
// file of the same directory, created, written and closed as the writers do.
double limitSeconds(const std::string& path, long long bytes) {
    std::vector<char> buffer(std::size_t{1} << 20, 'x');
    for (std::size_t i = 0; i < buffer.size(); i += 27) buffer[i] = '\n';
    const double start = now();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return -1;
    for (long long left = bytes; left > 0;) {
        const auto piece = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(buffer.size())));
        if (write(fd, buffer.data(), piece) != static_cast<ssize_t>(piece)) return -1;
        left -= static_cast<long long>(piece);
    }
    if (close(fd) != 0) return -1;
    const double seconds = now() - start;
    unlink(path.c_str());
    return seconds;
}

// Byte for byte, the date text of line 2 excepted.
bool sameFiles(const std::string& left, const std::string& right) {
    std::FILE* a = std::fopen(left.c_str(), "rb");
    std::FILE* b = std::fopen(right.c_str(), "rb");
    bool same = a != nullptr && b != nullptr;
    // Lines 1 and the "generated at " part of line 2 must match; the rest of
    // line 2 is the time.
    for (int line = 0; same && line < 2; ++line) {
        char la[512];
        char lb[512];
        same = std::fgets(la, sizeof la, a) != nullptr && std::fgets(lb, sizeof lb, b) != nullptr;
        if (!same) break;
        if (line == 0) {
            same = std::strcmp(la, lb) == 0;
        } else {
            const char* marker = std::strstr(la, "generated at ");
            same = marker != nullptr && std::strncmp(la, lb, static_cast<std::size_t>(marker - la) + 13) == 0;
        }
    }
    std::vector<char> ba(std::size_t{1} << 20);
    std::vector<char> bb(std::size_t{1} << 20);
    while (same) {
        const std::size_t ra = std::fread(ba.data(), 1, ba.size(), a);
        const std::size_t rb = std::fread(bb.data(), 1, bb.size(), b);
        same = ra == rb && std::memcmp(ba.data(), bb.data(), ra) == 0;
        if (ra == 0 || ra < ba.size()) break;
    }
    if (a != nullptr) std::fclose(a);
    if (b != nullptr) std::fclose(b);
    return same;
}

struct Writer {
    const char* name;
    const char* extension;
    bool grid;
    bool matlab;
};

const Writer kWriters[] = {
    {"SNNS training", ".pat", true, false},
    {"MATLAB training", ".m", true, true},
    {"SNNS test", ".pat", false, false},
    {"MATLAB test", ".m", false, true},
};

// One writer's job in the child: its arrays, then the timed write.
double runWriter(const Writer& writer, const Poligono* head, const std::string& base, bool baselineWriter) {
    const int polygons = static_cast<int>(kPolygons.size());
    auto flags = allocation::zeroedArray<unsigned char>(kPatterns);
    allocation::Array<double> xs;
    allocation::Array<double> ys;
    if (!writer.grid) {
        xs = allocation::zeroedArray<double>(kPatterns);
        ys = allocation::zeroedArray<double>(kPatterns);
        drawPoints(xs.get(), ys.get(), kPatterns);
    }
    const GridPoints grid{kSide, kSide};
    const DrawnPoints points{xs.get(), ys.get()};
    const std::string path = base + writer.extension;
    const std::time_t clock = std::time(nullptr);
    const char* date = std::ctime(&clock);
    const double start = now();
    bool ok;
    if (baselineWriter) {
        if (writer.matlab) {
            ok = writer.grid ? baseline::writeMatlab(path, date, kPatterns, head, polygons, grid, flags.get())
                             : baseline::writeMatlab(path, date, kPatterns, head, polygons, points, flags.get());
        } else {
            ok = writer.grid ? baseline::writeSnns(path, date, kPatterns, head, polygons, grid)
                             : baseline::writeSnns(path, date, kPatterns, head, polygons, points);
        }
    } else if (writer.matlab) {
        ok = (writer.grid ? ScriviMatlab(base, kPatterns, head, polygons, grid, flags.get())
                          : ScriviMatlab(base, kPatterns, head, polygons, points, flags.get()))
                 .written();
    } else {
        ok = (writer.grid ? ScriviSNNS(base, kPatterns, head, polygons, grid)
                          : ScriviSNNS(base, kPatterns, head, polygons, points))
                 .written();
    }
    const double seconds = now() - start;
    return ok ? seconds : -1;
}

double mib(long kib) { return kib / 1024.0; }

// The program itself: stdin from a script, stdout discarded, in directory.
Measure runProgram(const std::string& program, const std::string& directory, const std::string& script) {
    const std::string input = directory + "/session.txt";
    std::FILE* file = std::fopen(input.c_str(), "w");
    std::fputs(script.c_str(), file);
    std::fclose(file);
    std::fflush(stdout);
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Measure measure;
    measure.seconds = now() - start;
    measure.peakKiB = usage.ru_maxrss;
    measure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    unlink(input.c_str());
    return measure;
}

// The polygons as a polygon file that the program reads as a user's.
std::string writePolygonFile(const std::string& directory) {
    const std::string polygonFile = directory + "/bench.pol";
    std::FILE* file = std::fopen(polygonFile.c_str(), "w");
    for (std::size_t p = 0; p < kPolygons.size(); ++p) {
        if (p > 0) std::fputs("p\n", file);
        for (const auto& [x, y] : kPolygons[p]) std::fprintf(file, "%g %g\n", x, y);
    }
    std::fclose(file);
    return polygonFile;
}

void userRuns(const std::string& program, const std::string& directory, const std::string& polygonFile) {
    std::printf("\nThe program as a user runs it (polygons from bench.pol, %d x %d grid, test fraction 1):\n", kSide,
                kSide);
    std::printf("%-28s %9s %11s %9s %10s %s\n", "run", "seconds", "MB written", "MB/s", "peak MiB", "files");
    for (const char kind : {'s', 'm'}) {
        const std::string script = std::string("c\nbench.pol\n") + std::to_string(kSide) + "\n" +
                                   std::to_string(kSide) + "\n" + kind + "\ns\ntrain\ns\n1\ntest\nn\n";
        const Measure run = runProgram(program, directory, script);
        const std::string extension = kind == 's' ? ".pat" : ".m";
        const long long bytes = fileSize(directory + "/train" + extension) + fileSize(directory + "/test" + extension);
        std::printf("%-28s %9.3f %11.1f %9.0f %10.1f %s\n",
                    kind == 's' ? "poligoni, SNNS train+test" : "poligoni, MATLAB train+test", run.seconds,
                    bytes / 1e6, bytes / 1e6 / run.seconds, mib(run.peakKiB),
                    run.ok && bytes > 0 ? ("train" + extension + ", test" + extension).c_str() : "FAILED");
        unlink((directory + "/train" + extension).c_str());
        unlink((directory + "/test" + extension).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "";
    std::string directory;
    if (argc > 2) {
        directory = argv[2];
    } else {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/poligoni-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        directory = pattern;
    }
    const std::string polygonFile = writePolygonFile(directory);
    PolygonList polygons;
    if (readPolygonFile(polygonFile, polygons) != PolygonInput::Complete) {
        std::fprintf(stderr, "the bench's polygon file %s is refused\n", polygonFile.c_str());
        return 1;
    }
    const Poligono* head = polygons.head();
    std::printf("Pattern writers, %d patterns each, 3 overlapping polygons, files in %s\n", kPatterns,
                directory.c_str());
    std::printf("time: best of %d runs of our writer and of the limit; the baseline runs once\n", kRepeats);
    std::printf("limit: the same bytes written from a ready buffer to the same directory\n\n");
    std::printf("%-16s %8s %7s %12s %8s %9s %8s %9s %9s %s\n", "writer", "MB", "s", "patterns/s", "MB/s",
                "peak MiB", "limit s", "x limit", "base s", "x faster, identical");
    bool allSame = true;
    for (const Writer& writer : kWriters) {
        const std::string fastBase = directory + "/fast";
        const std::string plainBase = directory + "/baseline";
        Measure best;
        double bestLimit = 0;
        long long bytes = 0;
        for (int r = 0; r < kRepeats; ++r) {
            const Measure fast = inChild([&] { return runWriter(writer, head, fastBase, false); });
            if (!fast.ok) {
                std::printf("%-16s FAILED\n", writer.name);
                return 1;
            }
            bytes = fileSize(fastBase + writer.extension);
            if (r < kRepeats - 1) unlink((fastBase + writer.extension).c_str());
            const double limit = limitSeconds(directory + "/limit", bytes);
            if (r == 0 || fast.seconds < best.seconds) best = fast;
            if (r == 0 || limit < bestLimit) bestLimit = limit;
        }
        const Measure plain = inChild([&] { return runWriter(writer, head, plainBase, true); });
        const bool same = plain.ok && sameFiles(fastBase + writer.extension, plainBase + writer.extension);
        allSame = allSame && same;
        unlink((fastBase + writer.extension).c_str());
        unlink((plainBase + writer.extension).c_str());
        std::printf("%-16s %8.1f %7.3f %12.0f %8.0f %9.1f %8.3f %9.2f %9.2f %6.1f, %s\n", writer.name, bytes / 1e6,
                    best.seconds, kPatterns / best.seconds, bytes / 1e6 / best.seconds, mib(best.peakKiB), bestLimit,
                    best.seconds / bestLimit, plain.seconds, plain.seconds / best.seconds,
                    same ? "identical" : "DIFFERENT");
    }
    std::printf("\nworking arrays: flags %.1f MiB; test points %.1f MiB; training membership table %.1f MiB\n",
                kPatterns / 1048576.0, 2.0 * 8 * kPatterns / 1048576.0, 3.0 * kPatterns / 1048576.0);
    if (!program.empty()) userRuns(program, directory, polygonFile);
    unlink(polygonFile.c_str());
    if (argc <= 2) rmdir(directory.c_str());
    return allSame ? 0 : 1;
}
