// Child processes, their timing and rusage, the limits' files, and the
// summary of rounds.
#include "bench_runs.hpp"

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
#include <utility>

#include "support/test_polygons.hpp"

namespace bench {
namespace {

// Measures work in forked children and reduces the measurements to figures a benchmark can print.
// A job run in-process is timed inside its child, which sends the times back through a pipe; an
// executed program is timed from outside, from before the fork until wait4 returns. Both take peak
// memory from that child's own rusage, so one run's peak does not mix with another's. Beside these
// stand a raw write loop as the yardstick, the comparison of output files, and the directory that
// holds them. Callers settle the disk before a timed run and delete its files after it.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts the CPU time of all threads of the calling process, so it can exceed the wall time when
// the measured work is parallel.
double cpuNow() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + time.tv_nsec * 1e-9;
}

// Crosses the pipe as raw bytes, which works because both ends are the same forked program. The -1
// values stand until a measurement has succeeded.
struct Timed {
    double seconds;
    double cpuSeconds;
};

}  // namespace

// The child reports twice: the times through the pipe, success through its exit status. The run is
// ok only if both arrive, so a child that crashes after its write still counts as failed.
Run inChild(const std::function<bool(const Timer&)>& job) {
    int channel[2];
    if (pipe(channel) != 0) std::abort();
    // Empties the buffer before the fork, or the child would inherit pending output and could
    // print it a second time.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Timed timed{-1, -1};
        const Timer timer = [&](const std::function<bool()>& measured) {
            const double wall = wallNow();
            const double cpu = cpuNow();
            const bool ok = measured();
            timed = {ok ? wallNow() - wall : -1, cpuNow() - cpu};
        };
        // A job that returns true without having called the timer still fails here, since seconds
        // is then -1.
        const bool ok = job(timer) && timed.seconds >= 0;
        if (write(channel[1], &timed, sizeof timed) != sizeof timed) _exit(2);
        _exit(ok ? 0 : 1);
    }
    // The parent must drop its own write end: otherwise read would wait forever, not see end of
    // file, when the child dies without writing.
    close(channel[1]);
    Timed timed{-1, -1};
    const bool got = read(channel[0], &timed, sizeof timed) == sizeof timed;
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.ok = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = timed.seconds;
    run.cpuSeconds = timed.cpuSeconds;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// The child changes directory first, so a relative path or inputFile is resolved against
// directory, not the caller's. Standard error stays the caller's. Setup failures exit with 126 and
// a failed execv with 127, so both come back as ok false.
Run program(const std::string& path, const std::vector<std::string>& arguments, const std::string& directory,
            const std::string& inputFile, unsigned long long addressSpaceBytes) {
    std::fflush(stdout);
    const double start = wallNow();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        const int in = open(inputFile.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        // The limit survives execv, so it binds the program from its start; 0 leaves the inherited
        // limit in place.
        if (addressSpaceBytes > 0) {
            const rlimit limit{static_cast<rlim_t>(addressSpaceBytes), static_cast<rlim_t>(addressSpaceBytes)};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = wallNow() - start;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.waitStatus = status;
    return run;
}

std::string endText(const Run& run) {
    if (WIFSIGNALED(run.waitStatus)) {
        const int signal = WTERMSIG(run.waitStatus);
        const char* name = strsignal(signal);
        return "signal " + std::to_string(signal) + " (" + (name != nullptr ? name : "?") + ")";
    }
    return "exit " + std::to_string(WIFEXITED(run.waitStatus) ? WEXITSTATUS(run.waitStatus) : -1);
}

// Sorts its own copy. For {3, 1, 10, 2} middle is 2, the median (2 + 3) / 2 = 2.5, the minimum 1
// and the maximum 10; no values give all zeros.
Figures figuresOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

// Returns -1 when a file cannot be opened, written or closed. bufferBytes must be above 0, or the
// write loop would never advance.
double limitSeconds(const std::string& directory, const std::vector<unsigned long long>& fileBytes,
                    std::size_t bufferBytes, Space space) {
    std::vector<char> buffer(bufferBytes, 'x');
    for (std::size_t i = 0; i < buffer.size(); i += 27) buffer[i] = '\n';
    std::vector<std::string> paths;
    const double start = wallNow();
    for (std::size_t f = 0; f < fileBytes.size(); ++f) {
        paths.push_back(directory + "/limit" + std::to_string(f));
        const int fd = open(paths.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return -1;
        const auto bytes = static_cast<off_t>(fileBytes[f]);
        // The result is ignored: where the space cannot be set aside, the writes below take it as
        // they go.
        if (space == Space::SetAside && bytes > 0) fallocate(fd, 0, 0, bytes);
        for (unsigned long long left = fileBytes[f]; left > 0;) {
            // The last piece may be short: 5 MiB through a 2 MiB buffer goes out as 2, 2 and 1
            // MiB.
            const auto piece = static_cast<std::size_t>(std::min<unsigned long long>(left, buffer.size()));
            if (write(fd, buffer.data(), piece) != static_cast<ssize_t>(piece)) return -1;
            left -= piece;
        }
        if (close(fd) != 0) return -1;
    }
    const double seconds = wallNow() - start;
    for (const std::string& path : paths) unlink(path.c_str());
    return seconds;
}

void settle() { sync(); }

// A given directory is used as it stands and is not removed later, because made_ stays false.
RunDirectory::RunDirectory(const std::string& given, const char* prefix) {
    if (!given.empty()) {
        path_ = given;
        return;
    }
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root != nullptr ? root : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    path_ = pattern;
    made_ = true;
}

RunDirectory::~RunDirectory() {
    // rmdir removes only an empty directory, so the files in it must be unlinked before this
    // object goes.
    if (made_) rmdir(path_.c_str());
}

std::string writeBenchPolygons(const std::string& directory) {
    const std::vector<PolygonCorners>& kPolygons = shapes::kThreeOverlapping;
    const std::string path = directory + "/bench.pol";
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (std::size_t p = 0; p < kPolygons.size(); ++p) {
        // The separator goes between polygons, not before the first: three polygons give two "p"
        // lines.
        if (p > 0) std::fputs("p\n", file);
        for (const auto& [x, y] : kPolygons[p]) std::fprintf(file, "%g %g\n", x, y);
    }
    std::fclose(file);
    return path;
}

// Gives -1 when stat fails, which keeps a missing file apart from an empty one.
long long fileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Compares in blocks of 1 MiB; files of unequal length differ at the first block whose counts
// differ. A file that cannot be opened makes the answer false, even if both are missing.
bool sameFiles(const std::string& left, const std::string& right, bool dated) {
    std::FILE* a = std::fopen(left.c_str(), "rb");
    std::FILE* b = std::fopen(right.c_str(), "rb");
    bool same = a != nullptr && b != nullptr;
    std::vector<char> ba(std::size_t{1} << 20);
    std::vector<char> bb(std::size_t{1} << 20);
    bool first = true;
    while (same) {
        const std::size_t ra = std::fread(ba.data(), 1, ba.size(), a);
        const std::size_t rb = std::fread(bb.data(), 1, bb.size(), b);
        same = ra == rb;
        if (same && first && dated) {
            // The date line is the second line in both formats.
            const char* dateA = static_cast<const char*>(std::memchr(ba.data(), '\n', ra));
            const char* endA = dateA != nullptr ? static_cast<const char*>(std::memchr(dateA + 1, '\n', ra)) : nullptr;
            const std::size_t from = dateA != nullptr ? static_cast<std::size_t>(dateA - ba.data()) : 0;
            const std::size_t to = endA != nullptr ? static_cast<std::size_t>(endA - ba.data()) : 0;
            std::memcpy(bb.data() + from, ba.data() + from, to - from);
            first = false;
        }
        same = same && std::memcmp(ba.data(), bb.data(), ra) == 0;
        // A short block is the last. If the size is an exact multiple of the block, one more round
        // reads 0 bytes from both and ends here.
        if (ra < ba.size()) break;
    }
    if (a != nullptr) std::fclose(a);
    if (b != nullptr) std::fclose(b);
    return same;
}

}  // namespace bench
