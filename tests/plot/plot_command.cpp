// Running poligoni-plot in a child process with its streams in temporary
// files outside the directory it works in.
#include "plot/plot_command.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "support/file_text.hpp"

namespace fs = std::filesystem;

namespace plot_command {
namespace {

// Forks and execs one of two binaries and turns its ending into a Result. Each run function builds
// a command line and gives runChild a function that waits for the child. runChild makes two
// temporary files, forks, takes the wait status from that function, and only then reads the files
// back and removes them. Files rather than pipes mean that a long output cannot block a child that
// nobody is reading from yet.
std::string temporaryFile() {
    std::string pattern = (fs::temp_directory_path() / "poligoni-plot-stream-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) throw std::runtime_error("mkstemp failed");
    close(descriptor);
    return pattern;
}

[[noreturn]] void startChild(const char* binary, const std::vector<std::string>& arguments, const std::string& out,
                             const std::string& err, const Limits& limits) {
    const int outDescriptor = open(out.c_str(), O_WRONLY | O_TRUNC);
    const int errDescriptor = open(err.c_str(), O_WRONLY | O_TRUNC);
    const int null = open("/dev/null", O_RDONLY);
    // The child is a copy of the test process, so it leaves by _exit: a return or exit() would run
    // the tests' own exit handlers and flush their buffered output a second time.
    if (outDescriptor < 0 || errDescriptor < 0 || null < 0) _exit(126);
    dup2(null, STDIN_FILENO);
    dup2(outDescriptor, STDOUT_FILENO);
    dup2(errDescriptor, STDERR_FILENO);
    // Set after the fork, the limits bind the child alone, and they stay in force across execv.
    // Soft and hard limit are equal, so an unprivileged program cannot raise them again.
    if (limits.addressSpaceBytes != 0) {
        const rlimit limit{limits.addressSpaceBytes, limits.addressSpaceBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    if (limits.fileSizeBytes != 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{limits.fileSizeBytes, limits.fileSizeBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // An ignored signal stays ignored across execv, whereas a handler would be reset to the
    // default.
    if (limits.childEndsIgnored) signal(SIGCHLD, SIG_IGN);
    // The ending signals as a shell would leave them to a program it starts.
    for (const int ending : {SIGINT, SIGTERM, SIGHUP}) signal(ending, SIG_DFL);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("poligoni-plot"));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary, argv.data());
    _exit(127);
}

// Starts the binary, hands the child to whileRunning, then collects it.
template <class WhileRunning>
Result runChild(const char* binary, const std::vector<std::string>& arguments, const Limits& limits,
                WhileRunning whileRunning) {
    const std::string out = temporaryFile();
    const std::string err = temporaryFile();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) startChild(binary, arguments, out, err, limits);
    const int waitStatus = whileRunning(child);
    Result result;
    // Exit status 3 gives 3 and death by SIGTERM (15) gives -15, so the two never overlap.
    // whileRunning must therefore return the status of a child that has ended, not of one that is
    // merely stopped.
    result.exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
    result.out = file_text::read(out);
    result.err = file_text::read(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

}  // namespace

Result run(const std::vector<std::string>& arguments, const Limits& limits) {
    return runChild(POLIGONI_PLOT_BINARY, arguments, limits, [](pid_t child) {
        int waitStatus = 0;
        waitpid(child, &waitStatus, 0);
        return waitStatus;
    });
}

Result runWithSeams(const std::vector<std::string>& seams, const std::vector<std::string>& arguments,
                    const Limits& limits) {
    std::vector<std::string> line = seams;
    line.insert(line.end(), arguments.begin(), arguments.end());
    return runChild(POLIGONI_PLOT_SEAMS_BINARY, line, limits, [](pid_t child) {
        int waitStatus = 0;
        waitpid(child, &waitStatus, 0);
        return waitStatus;
    });
}

Result runSignalledMidWrite(const std::vector<std::string>& seams, const std::vector<std::string>& arguments,
                            int signal) {
    std::vector<std::string> line = {"--stop-mid-write"};
    line.insert(line.end(), seams.begin(), seams.end());
    line.insert(line.end(), arguments.begin(), arguments.end());
    return runChild(POLIGONI_PLOT_SEAMS_BINARY, line, {}, [signal](pid_t child) {
        int waitStatus = 0;
        // WUNTRACED makes waitpid return for a stopped child too. The signal is sent first and
        // stays pending while the child is stopped, so it acts as soon as SIGCONT resumes it,
        // before the write can go on. The second wait then collects the real ending.
        waitpid(child, &waitStatus, WUNTRACED);
        if (WIFSTOPPED(waitStatus)) {
            kill(child, signal);
            kill(child, SIGCONT);
            waitpid(child, &waitStatus, 0);
        }
        return waitStatus;
    });
}

std::set<std::string> entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) names.insert(entry.path().filename().string());
    return names;
}
}  // namespace plot_command
