// Running the real binary in a scratch directory, and collecting its output,
// its status and the files it left.
#include "support/transcript.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace transcript {
namespace {

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeWhole(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

fs::path makeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "poligoni-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

constexpr const char* kFaketime = "/usr/bin/faketime";

struct Streams {
    fs::path input;
    fs::path output;
    fs::path errors;
};

// The child's argument vector: the program's name and arguments, with
// faketime and its clock before the program's path when the clock is pinned.
std::vector<std::string> commandOf(const Invocation& invocation) {
    std::vector<std::string> command = {"poligoni"};
    if (!invocation.pinnedClock.empty()) command = {kFaketime, "-f", invocation.pinnedClock, POLIGONI_BINARY};
    command.insert(command.end(), invocation.arguments.begin(), invocation.arguments.end());
    return command;
}

[[noreturn]] void startChild(const fs::path& workDir, const Streams& streams, const Invocation& invocation) {
    if (chdir(workDir.c_str()) != 0) _exit(126);
    const int in = open(streams.input.c_str(), O_RDONLY);
    const int out = open(streams.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(streams.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(in);
    close(out);
    close(err);
    const Limits& limits = invocation.limits;
    if (limits.addressSpaceBytes != 0) {
        const rlimit limit{limits.addressSpaceBytes, limits.addressSpaceBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    if (limits.fileSizeBytes != 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{limits.fileSizeBytes, limits.fileSizeBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> command = commandOf(invocation);
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
#ifdef POLIGONI_SANITIZED
    // libfaketime is preloaded ahead of the sanitizer's runtime.
    if (!invocation.pinnedClock.empty()) setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
#endif
    execv(invocation.pinnedClock.empty() ? POLIGONI_BINARY : kFaketime, argv.data());
    _exit(127);
}

}  // namespace

Fixture fixtureFile(const std::string& fixtureName) {
    return Fixture{fixtureName, readWhole(fs::path(POLIGONI_FIXTURES) / fixtureName)};
}

std::string maskDates(const std::string& content) {
    std::string masked = content;
    static const std::string marker = "generated at ";
    for (std::size_t at = masked.find(marker); at != std::string::npos; at = masked.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        const std::size_t end = masked.find('\n', start);
        if (end == std::string::npos) break;
        masked.replace(start, end - start, "<DATE>");
    }
    return masked;
}

bool clockCanBePinned() { return access(kFaketime, X_OK) == 0; }

Result run(const std::string& input, const std::vector<Fixture>& fixtures, const Limits& limits) {
    Invocation invocation;
    invocation.input = input;
    invocation.fixtures = fixtures;
    invocation.limits = limits;
    return run(invocation);
}

Result run(const Invocation& invocation) {
    const std::vector<Fixture>& fixtures = invocation.fixtures;
    const fs::path scratch = makeTemporaryDirectory();
    const fs::path workDir = scratch / "cwd";
    fs::create_directory(workDir);
    const Streams streams{scratch / "stdin", scratch / "stdout", scratch / "stderr"};
    writeWhole(streams.input, invocation.input);
    for (const Fixture& fixture : fixtures) {
        if (fixture.isDirectory) {
            fs::create_directory(workDir / fixture.name);
        } else {
            writeWhole(workDir / fixture.name, fixture.content);
        }
    }

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) startChild(workDir, streams, invocation);

    Result result;
    int waitStatus = 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(invocation.limits.timeoutSeconds);
    for (;;) {
        const pid_t done = waitpid(child, &waitStatus, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &waitStatus, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
    result.output = readWhole(streams.output);
    result.errors = readWhole(streams.errors);

    for (const auto& entry : fs::directory_iterator(workDir)) {
        const std::string name = entry.path().filename().string();
        bool isFixture = false;
        for (const Fixture& fixture : fixtures) isFixture = isFixture || fixture.name == name;
        if (isFixture || !entry.is_regular_file()) continue;
        const std::string content = readWhole(entry.path());
        result.files[name] = invocation.dates == Dates::Masked ? maskDates(content) : content;
    }
    fs::remove_all(scratch);
    return result;
}

}  // namespace transcript
