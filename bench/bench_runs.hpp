#pragma once
// What every figure of the benchmark rests on: a job run in a child process of
// its own and timed there, rounds of runs summed up as median, minimum and
// maximum, and the limits the writers are held to.

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Run {
    double seconds = 0;    // wall time of the timed part, as the job measured it
    double cpuSeconds = 0; // CPU time of the timed part, every thread's
    long peakKiB = 0;      // the child's peak resident memory
    bool ok = false;
    int waitStatus = 0;    // as wait4 gave it, for program's runs
};

// How a program's run ended, for a report: "exit 0", "exit 255",
// "signal 9 (Killed)".
std::string endText(const Run& run);

// Runs job in a child process. The job does its untimed preparation, then
// calls the timer around what is measured; it returns false on failure.
using Timer = std::function<void(const std::function<bool()>&)>;
Run inChild(const std::function<bool(const Timer&)>& job);

// A whole program with standard input from a file and standard output
// discarded, in directory: its wall time from fork to exit. With
// addressSpaceBytes above 0 the child's address space is limited to it
// (RLIMIT_AS, as prlimit --as sets it) before the program starts; a run
// that fails or is killed returns ok false with its wait status.
Run program(const std::string& path, const std::vector<std::string>& arguments, const std::string& directory,
            const std::string& inputFile, unsigned long long addressSpaceBytes = 0);

struct Figures {
    double median = 0;
    double min = 0;
    double max = 0;
};
Figures figuresOf(std::vector<double> values);

// Whether the limit's file has its space set aside first, as the writers
// set aside theirs.
enum class Space { SetAside, Taken };

// The limit for bytes: a ready buffer of bufferBytes written into a new file
// of directory, in pieces of that size, the file created, its space set
// aside when asked, and closed as a pattern file is. The files are removed
// after the timing.
double limitSeconds(const std::string& directory, const std::vector<unsigned long long>& fileBytes,
                    std::size_t bufferBytes, Space space);

// Flushes the page cache's dirty pages, so that a run does not pay for the
// one before it.
void settle();

long long fileSize(const std::string& path);

// Whether two files are the same byte for byte, the date text of line 2
// excepted where dated (the SNNS and MATLAB files hold the time they were
// written there).
bool sameFiles(const std::string& left, const std::string& right, bool dated);

// The directory a bench's files go to: the one given, or one made here under
// $TMPDIR (else /tmp) as prefix-XXXXXX and removed, once emptied, at the end.
class RunDirectory {
public:
    RunDirectory(const std::string& given, const char* prefix);
    ~RunDirectory();
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    // Empty when no directory could be made (mkdtemp's reason printed).
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
};

// The three overlapping polygons the benchmarks draw their sets over, as a
// polygon file bench.pol in directory, read back as a user's would be; its
// path.
std::string writeBenchPolygons(const std::string& directory);

}  // namespace bench
