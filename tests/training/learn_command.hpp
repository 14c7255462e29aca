#pragma once
// Runs the real poligoni-learn (or poligoni) binary in the current directory
// and collects what a user sees: both streams and the exit status; perhaps
// with a signal sent while it runs, standard error on a terminal, or a limit
// on the size of the files it writes, or standard output sent elsewhere
// (/dev/full) and then not collected.

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/file_text.hpp"

namespace learn_command {

struct Result {
    int exitStatus = -1;  // 0..255 as a parent sees it; -signal when killed
    std::string out;
    std::string err;
};

struct Signal {
    int number = 0;  // 0: none
    std::chrono::milliseconds after{0};
};

enum class ErrorStream { File, Terminal };

inline Result runBinary(const char* binary, const std::vector<std::string>& arguments, Signal signal = {},
                        ErrorStream errorStream = ErrorStream::File, unsigned long long fileSizeBytes = 0,
                        const std::string& standardOutput = {}) {
    const std::string streams = (std::filesystem::temp_directory_path() /
                                 ("poligoni-learn-streams-" + std::to_string(getpid())))
                                    .string();
    const std::string out = streams + ".out";
    const std::string err = streams + ".err";
    int terminal = -1;
    int terminalEnd = -1;
    if (errorStream == ErrorStream::Terminal && openpty(&terminal, &terminalEnd, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int outDescriptor = standardOutput.empty() ? open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                                         : open(standardOutput.c_str(), O_WRONLY);
        const int errDescriptor =
            terminalEnd >= 0 ? terminalEnd : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDONLY);
        if (outDescriptor < 0 || errDescriptor < 0 || null < 0) _exit(126);
        dup2(null, STDIN_FILENO);
        dup2(outDescriptor, STDOUT_FILENO);
        dup2(errDescriptor, STDERR_FILENO);
        for (const int ending : {SIGINT, SIGTERM, SIGHUP}) ::signal(ending, SIG_DFL);
        if (fileSizeBytes != 0) {
            // SIGXFSZ stays at its default, as after a shell's ulimit -f: the
            // program itself must turn a write past the limit into EFBIG.
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{fileSizeBytes, fileSizeBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    Result result;
    if (terminal >= 0) {
        // The terminal's side ends when the child is gone: read it to then.
        close(terminalEnd);
        char chunk[4096];
        for (ssize_t got; (got = read(terminal, chunk, sizeof chunk)) > 0;) result.err.append(chunk, got);
        close(terminal);
    }
    if (signal.number != 0) {
        std::this_thread::sleep_for(signal.after);
        kill(child, signal.number);
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.out = file_text::read(out);
    if (terminal < 0) result.err = file_text::read(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

inline Result run(const std::vector<std::string>& arguments, Signal signal = {}) {
    return runBinary(POLIGONI_LEARN_BINARY, arguments, signal);
}

// The names in the current directory.
inline std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace learn_command
