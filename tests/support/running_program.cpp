// The program started in its run directory under its limits, with its
// standard error on a file or a pseudo-terminal, and watched until it ends.
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_directory.hpp"
#include "support/transcript.hpp"

namespace transcript {
namespace {

// Serves as user and group id alike. The run directory's code hands workDir to the same number; if
// the two differed, a program that dropped root could not write in its own directory.
constexpr uid_t kNobody = 65534;
constexpr auto kPoll = std::chrono::milliseconds(2);
// What a test waits for at most: generous, for a loaded machine.
constexpr auto kWaitLimit = std::chrono::seconds(60);

// Every pointer here is borrowed from the constructor that forks. The child works on its own copy
// of that memory, so they stay valid there until exec replaces it.
struct ChildSetup {
    const char* workDir;
    const char* input;
    const char* output;
    const char* errors;  // null: the terminal
    int terminal;
    int program;  // the binary, opened before any privilege is dropped
    char* const* arguments;
    char* const* environment;
    const Limits* limits;
    const Launch* launch;
};

// Between fork and exec: system calls only.
[[noreturn]] void startChild(const ChildSetup& setup) {
    // Directory and stream files are opened while the child still has its first user's rights:
    // mkdtemp makes the scratch directory with mode 0700, which nobody could not enter after the
    // drop. Status 126 means the setup failed, 127 that exec did.
    if (chdir(setup.workDir) != 0) _exit(126);
    const int in = open(setup.input, O_RDONLY);
    const int out = open(setup.output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = setup.errors != nullptr ? open(setup.errors, O_WRONLY | O_CREAT | O_TRUNC, 0644) : setup.terminal;
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(in);
    close(out);
    close(err);
    // Set after the stream files are opened, so it shapes only what the program itself creates.
    umask(static_cast<mode_t>(setup.launch->umask));
    // A signal that dumps core leaves no core file among the files the run wrote.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const Limits& limits = *setup.limits;
    if (limits.addressSpaceBytes != 0) {
        // Soft and hard limit are equal, so an unprivileged program cannot raise it again. Limits
        // last through exec.
        const rlimit limit{limits.addressSpaceBytes, limits.addressSpaceBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    // An ignored signal stays ignored through exec. The default is set explicitly too, as the
    // child would otherwise inherit whatever the test process had chosen.
    signal(SIGXFSZ, limits.fileSizeSignal == FileSizeSignal::Ignored ? SIG_IGN : SIG_DFL);
    if (limits.fileSizeBytes != 0) {
        const rlimit limit{limits.fileSizeBytes, limits.fileSizeBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.launch->user == User::Unprivileged && geteuid() == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    // Runs the already open binary, so the dropped user needs no access to the directories leading
    // to it. It returns only on failure.
    fexecve(setup.program, setup.arguments, setup.environment);
    _exit(127);
}

}  // namespace

// Prepares everything in the parent, forks, and returns with the program running. Only a terminal
// run gets a reader thread, started after the fork.
Running::Running(const std::string& input, const std::vector<Fixture>& fixtures, const Limits& limits,
                 const Launch& launch)
    : fixtures_(fixtures), limits_(limits), dates_(launch.dates) {
    directory_ = std::make_unique<RunDirectory>(makeRunDirectory(input, fixtures, launch.user));
    // One seam word is enough to choose the build with seams; both builds are started under the
    // same argv[0].
    const std::string poligoni = launch.seams.empty() ? POLIGONI_BINARY : POLIGONI_SEAMS_BINARY;
    const bool pinned = !launch.pinnedClock.empty();
    const std::string& binary = poligoni;
    std::vector<std::string> words = {"poligoni"};
    words.insert(words.end(), launch.seams.begin(), launch.seams.end());
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> arguments;
    // These pointers lead into the strings of words, which must not grow or change from here until
    // the fork. The null pointer ends the list, as exec requires.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Made before the fork: between fork and exec only system calls run.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    // With the clock pinned, libfaketime is preloaded and reads the time to
    // give from FAKETIME.
    if (pinned) {
        // An inherited entry would stand before the new one, and a lookup usually takes the first
        // match.
        std::erase_if(variables, [](const std::string& variable) {
            return variable.rfind("LD_PRELOAD=", 0) == 0 || variable.rfind("FAKETIME=", 0) == 0;
        });
        variables.emplace_back(std::string("LD_PRELOAD=") + kFaketimeLibrary);
        variables.emplace_back("FAKETIME=" + launch.pinnedClock);
    }
#ifdef POLIGONI_SANITIZED
    // libfaketime is preloaded ahead of the sanitizer's runtime.
    if (pinned) {
        // Inherited sanitizer options are replaced whole, not merged. Without this one the
        // sanitizer's start-up check stops a program whose first library is not its runtime.
        std::erase_if(variables, [](const std::string& variable) { return variable.rfind("ASAN_OPTIONS=", 0) == 0; });
        variables.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0");
    }
#endif
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    // Stays -1 for a run with its errors in a file; the setup below chooses between path and
    // terminal by that.
    int terminalSide = -1;
    if (launch.errorStream == ErrorStream::Terminal) {
        winsize size{24, 80, 0, 0};
        if (openpty(&terminal_, &terminalSide, nullptr, nullptr, &size) != 0) {
            throw std::runtime_error("openpty failed");
        }
        // The reading side belongs to the parent alone, so exec closes the child's copy.
        fcntl(terminal_, F_SETFD, FD_CLOEXEC);
    }
    const int program = open(binary.c_str(), O_RDONLY | O_CLOEXEC);
    if (program < 0) throw std::runtime_error("cannot open " + binary);
    const std::string errors = directory_->errors.string();
    const ChildSetup setup{directory_->workDir.c_str(),
                           directory_->input.c_str(),
                           directory_->output.c_str(),
                           terminalSide < 0 ? errors.c_str() : nullptr,
                           terminalSide,
                           program,
                           arguments.data(),
                           environment.data(),
                           &limits_,
                           &launch};
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) startChild(setup);
    close(program);
    if (terminalSide >= 0) {
        // Once the program's copy is closed too, reading the terminal ends.
        close(terminalSide);
        terminalReader_ = std::thread([this] { readTerminal(); });
    }
}

// Covers a run that was never finished. Killing the program comes first, since the reader thread
// ends only when the terminal's other side is closed, and the descriptor may be closed only after
// that thread is done. After finish() the directory pointer is null and nothing is removed twice.
Running::~Running() {
    if (!ended_ && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, &waitStatus_, 0);
    }
    if (terminalReader_.joinable()) terminalReader_.join();
    if (terminal_ >= 0) close(terminal_);
    if (directory_) removeRunDirectory(*directory_);
}

std::filesystem::path Running::directory() const { return directory_->workDir; }

void Running::readTerminal() {
    char buffer[4096];
    for (;;) {
        // Read without the lock, so that waitForTerminal can look at the text while this blocks.
        // On Linux a terminal whose other side is closed gives an error rather than 0; both count
        // as the end.
        const ssize_t got = read(terminal_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        const std::lock_guard<std::mutex> lock(terminalMutex_);
        if (got <= 0) {
            terminalClosed_ = true;
            terminalChanged_.notify_all();
            return;
        }
        terminalText_.append(buffer, static_cast<std::size_t>(got));
        terminalChanged_.notify_all();
    }
}

// An ended child can be waited for only once, so the result is remembered in ended_. A program
// that is merely stopped does not count as exited.
bool Running::exited() {
    if (ended_) return true;
    if (waitpid(child_, &waitStatus_, WNOHANG) == child_) ended_ = true;
    return ended_;
}

bool Running::waitUntilStopped() {
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (std::chrono::steady_clock::now() < deadline && !ended_) {
        int status = 0;
        // WUNTRACED reports stops as well as ends. Each stop is reported once: a second call
        // without a continue in between waits out the limit.
        const pid_t done = waitpid(child_, &status, WNOHANG | WUNTRACED);
        if (done == child_ && WIFSTOPPED(status)) return true;
        if (done == child_) {
            ended_ = true;
            // Kept for finish(), which could not get the status from the system again.
            waitStatus_ = status;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// A program found stopped needs SIGCONT from here before finish(), which otherwise waits for its
// timeout and kills it.
void Running::signal(int signalNumber) const { kill(child_, signalNumber); }

// Searches everything shown since the start, so text that came before the call counts too. The
// wait also wakes when the terminal closes; the second search tells a late match from an end
// without one.
bool Running::waitForTerminal(const std::string& text) {
    std::unique_lock<std::mutex> lock(terminalMutex_);
    return terminalChanged_.wait_for(lock, kWaitLimit, [&] {
        return terminalText_.find(text) != std::string::npos || terminalClosed_;
    }) && terminalText_.find(text) != std::string::npos;
}

// May be called once, as it gives up the directory. The timeout counts from this call, not from
// the program's start.
Result Running::finish() {
    Result result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits_.timeoutSeconds);
    while (!exited()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child_, SIGKILL);
            // Blocks until the killed program is reaped, which also sets the status read below.
            waitpid(child_, &waitStatus_, 0);
            ended_ = true;
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    // A program that returns 3 gives 3; one killed by SIGKILL, signal 9, gives -9.
    result.exitStatus = WIFEXITED(waitStatus_) ? WEXITSTATUS(waitStatus_) : -WTERMSIG(waitStatus_);
    // Joining first brings in the last output and makes the lock needless. The text must be set
    // before collectRun, which reads the errors file only when it finds errors empty.
    if (terminalReader_.joinable()) {
        terminalReader_.join();
        result.errors = terminalText_;
    }
    collectRun(*directory_, fixtures_, dates_, result);
    removeRunDirectory(*directory_);
    directory_.reset();
    return result;
}

}  // namespace transcript
