#pragma once
// Runs the real poligoni binary in a fresh temporary directory with a given
// standard input and command line, and collects what a user would see: the
// standard output and error, the exit status and every file the run left in
// the directory.

#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace transcript {

// A file (or, with isDirectory, an empty directory) put in the run's directory
// before the program starts; a name may lead into a directory made before.
// Fixtures are not reported among the files written.
struct Fixture {
    std::string name;
    std::string content;
    bool isDirectory = false;
    unsigned mode = 0;       // its permissions, when not 0
    std::string linkTarget{};  // when not empty, a symbolic link to this instead
    bool isFifo = false;     // a FIFO instead
};

// A fixture copied from tests/fixtures.
Fixture fixtureFile(const std::string& fixtureName);
Fixture symbolicLink(const std::string& name, const std::string& target);
Fixture fifo(const std::string& name);

enum class FileSizeSignal { Ignored, Default };

struct Limits {
    unsigned long long addressSpaceBytes = 0;  // RLIMIT_AS, 0 = none
    unsigned long long fileSizeBytes = 0;      // RLIMIT_FSIZE, 0 = none
    int timeoutSeconds = 120;
    // Ignored: a write past the file-size limit fails with EFBIG; Default:
    // SIGXFSZ as a user's shell leaves it, which ends a program that does not
    // see to it.
    FileSizeSignal fileSizeSignal = FileSizeSignal::Ignored;
};

enum class ErrorStream { File, Terminal };
enum class User { Invoking, Unprivileged };

// Whether the pattern files' date texts are masked in Result::files.
enum class Dates { Masked, Kept };

struct Launch {
    // Arguments for the test build with seams (support/seams_main.cpp); none:
    // the real binary.
    std::vector<std::string> seams;
    // The program's arguments after its name.
    std::vector<std::string> arguments;
    // The clock the program sees: the machine's, or with pinnedClock
    // ("2001-02-03 04:05:06") that second at every read, through libfaketime's
    // faketime.
    std::string pinnedClock;
    Dates dates = Dates::Masked;
    // Terminal: standard error is a pseudo-terminal of 80 columns.
    ErrorStream errorStream = ErrorStream::File;
    // Unprivileged: when the tests run as root, the program runs as nobody,
    // so that permissions bind it as they bind a user.
    User user = User::Invoking;
    unsigned umask = 022;
};

// One entry of the run's directory after the run.
struct Entry {
    enum class Kind { File, Directory, Link, Fifo, Other };
    Kind kind = Kind::Other;
    std::string content;         // files: the content, date text masked
    unsigned long long size = 0;  // files: the size on disk
    unsigned mode = 0;           // permissions
    std::string linkTarget;      // links
};

struct Result {
    std::string output;
    std::string errors;   // standard error, from its file or its terminal
    int exitStatus = -1;  // 0..255 as a parent sees it; -signal when killed
    bool timedOut = false;
    std::map<std::string, std::string> files;  // regular files but fixtures: name -> content, date text masked
    // Every entry, fixtures, hidden ones and those of subdirectories ("sub/x.pat") included.
    std::map<std::string, Entry> directory;
};

// One run, every part of it named.
struct Invocation {
    std::string input;
    std::vector<std::string> arguments;
    std::vector<Fixture> fixtures;
    Limits limits;
    std::string pinnedClock;
    Dates dates = Dates::Masked;
};

Result run(const std::string& input, const std::vector<Fixture>& fixtures = {}, const Limits& limits = {},
           const Launch& launch = {});
Result run(const Invocation& invocation);

// Whether faketime is there to pin a run's clock.
bool clockCanBePinned();

struct RunDirectory;

// A run that the test can watch and signal while it goes on.
class Running {
public:
    Running(const std::string& input, const std::vector<Fixture>& fixtures = {}, const Limits& limits = {},
            const Launch& launch = {});
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    pid_t pid() const { return child_; }
    // The directory the program runs in.
    std::filesystem::path directory() const;

    // True once the program has stopped itself (SIGSTOP), false when it ended
    // or the timeout passed first.
    bool waitUntilStopped();
    void signal(int signalNumber) const;
    // True once the terminal has shown text, false when the program ended or
    // the timeout passed first. ErrorStream::Terminal only.
    bool waitForTerminal(const std::string& text);

    // Waits for the end and collects what the run left; the directory is
    // removed afterwards.
    Result finish();

private:
    void readTerminal();
    bool exited();

    std::vector<Fixture> fixtures_;
    Limits limits_;
    Dates dates_;
    std::unique_ptr<RunDirectory> directory_;
    pid_t child_ = -1;
    bool ended_ = false;
    int waitStatus_ = 0;
    int terminal_ = -1;
    std::thread terminalReader_;
    std::mutex terminalMutex_;
    std::condition_variable terminalChanged_;
    std::string terminalText_;
    bool terminalClosed_ = false;
};

// The date text of the pattern files' date lines ("generated at ..."),
// replaced by "<DATE>".
std::string maskDates(const std::string& content);

}  // namespace transcript
