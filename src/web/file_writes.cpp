// The write in a process of its own, this program run again: the polygons'
// words go to it through one pipe, and through another come back a line for
// each file done, "F" and its name, then a NUL and its standard error; the
// bytes written so far are the process's own count in /proc.
#include "web/file_writes.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "common/exit_status.hpp"
#include "web/api_requests.hpp"
#include "web/engine_calls.hpp"
#include "web/polygon_words.hpp"

extern char** environ;

namespace web {
namespace {

// argv of the write's process: this word, which no option of the server
// resembles, the server's pid, then the scripted run's arguments.
constexpr const char* kWriteProcessArgument = "--write-process-of-poligoni-web";
// The write's process finds the pipe it answers through here: the descriptor
// after the standard three. Its polygons come on its standard input.
constexpr int kChannel = 3;
constexpr int kPolygons = 0;
// The server sends at most 5000 vertices, 14,999 words with the "p" between
// polygons, each word at most 400 bytes and packed with at most 4 more: some
// 6 MB. The bounds leave room above that and keep whatever else may write
// to the pipe from growing the process without end.
constexpr std::size_t kMaxPolygonBytes = 16u << 20;
constexpr std::size_t kMaxPolygonWords = 1u << 20;
static_assert(kMaxPolygonWords >= 3 * kMaxVertices);
static_assert(kMaxPolygonBytes >= 3 * kMaxVertices * (kMaxWordLength + 4));
constexpr char kFileDone = 'F';

void writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The write's process ends with a SIGTERM of its own when the server dies
// first: its file in progress is then abandoned, as after a cancel.
void endWithTheServer(pid_t server) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != server) raise(SIGTERM);  // the server died before the line above
}

// Starts the write's process on arguments with the answering pipe's writing
// end as its kChannel and the polygons pipe's reading end as its standard
// input, and nothing else of the server's: no socket (so that the port is
// free once the server ends), no blocked or ignored signal. -1 when it
// cannot be started.
pid_t startWriteProcess(const std::vector<std::string>& arguments, int channel, int polygons) {
    const std::string server = std::to_string(getpid());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("poligoni-web"));
    argv.push_back(const_cast<char*>(kWriteProcessArgument));
    argv.push_back(const_cast<char*>(server.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
    // dup2 onto the same number would keep the close-on-exec flag.
    const int source = channel == kChannel ? fcntl(channel, F_DUPFD_CLOEXEC, kChannel + 1) : channel;
    // The polygons' descriptor, made close-on-exec, comes first: it may be
    // the number the channel takes.
    const bool ready = source >= 0 && posix_spawn_file_actions_adddup2(&actions, polygons, kPolygons) == 0 &&
                       posix_spawn_file_actions_adddup2(&actions, source, kChannel) == 0 &&
                       posix_spawn_file_actions_addclosefrom_np(&actions, kChannel + 1) == 0 &&
                       posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                       posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
                       posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    pid_t child = -1;
    if (!ready || posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), environ) != 0) child = -1;
    if (source >= 0 && source != channel) ::close(source);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The size of the unnamed file the child is writing, which the writer sets
// aside whole before it writes; 0 when it has none open (or its file system
// gives it a temporary name instead).
unsigned long long sizeOfFileBeingWritten(pid_t child) {
    const std::string descriptors = "/proc/" + std::to_string(child) + "/fd";
    DIR* directory = opendir(descriptors.c_str());
    if (directory == nullptr) return 0;
    unsigned long long size = 0;
    while (const dirent* entry = readdir(directory)) {
        struct stat info {};
        if (entry->d_name[0] == '.' || ::stat((descriptors + "/" + entry->d_name).c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_nlink == 0) {
            size = std::max(size, static_cast<unsigned long long>(info.st_size));
        }
    }
    closedir(directory);
    return size;
}

unsigned long long bytesWrittenBy(pid_t child) {
    std::ifstream io("/proc/" + std::to_string(child) + "/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") return value;
    }
    return 0;
}

// The whole of the polygons' pipe, or none when it cannot be read or holds
// more than kMaxPolygonBytes.
std::optional<std::string> readPolygonBytes() {
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(kPolygons, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxPolygonBytes) return std::nullopt;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

// The file name leads to now, when it is a regular file.
std::optional<FileIdentity> identityOf(const std::string& name, unsigned long long& size) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    size = static_cast<unsigned long long>(info.st_size);
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

bool isWriteProcess(int argc, char** argv) { return argc >= 3 && std::strcmp(argv[1], kWriteProcessArgument) == 0; }

int runWriteProcess(int argc, char** argv) {
    endWithTheServer(static_cast<pid_t>(std::strtol(argv[2], nullptr, 10)));
    const std::optional<std::string> bytes = readPolygonBytes();
    const std::optional<std::vector<std::string>> words =
        bytes ? unpackedWords(*bytes, kMaxPolygonWords) : std::nullopt;
    std::string errors;
    int status = exitCode(ExitStatus::NotWritten);
    if (words) {
        status = runScriptedCommandLine(
            std::vector<std::string>(argv + 3, argv + argc), *words,
            [](const std::string& fileName) { writeAll(kChannel, kFileDone + fileName + "\n"); }, errors);
    } else {
        errors = "impossibile leggere i poligoni della scrittura";
    }
    writeAll(kChannel, std::string(1, '\0') + errors);
    return status;
}

WriteResult FileWrites::run(const std::vector<std::string>& arguments, const std::vector<std::string>& polygonWords,
                            int files) {
    std::unique_lock<std::mutex> only(running_, std::try_to_lock);
    WriteResult result;
    if (!only.owns_lock()) {
        result.kind = WriteResult::Kind::Busy;
        result.message = "un'altra scrittura e' in corso";
        return result;
    }
    result.kind = WriteResult::Kind::Failed;
    result.message = "impossibile avviare la scrittura";
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return result;
    int polygons[2];
    if (pipe2(polygons, O_CLOEXEC) != 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return result;
    }
    {
        std::lock_guard<std::mutex> hold(state_);
        cancelled_ = false;
        filesDone_ = 0;
        bytesBeforeFile_ = 0;
        filesTotal_ = files;
        child_ = startWriteProcess(arguments, channel[1], polygons[0]);
    }
    ::close(channel[1]);
    ::close(polygons[0]);
    if (child_ < 0) {
        ::close(channel[0]);
        ::close(polygons[1]);
        return result;
    }
    // The process reads its polygons whole before it writes a byte: a
    // process that ends first leaves the pipe broken, EPIPE, not a wait.
    writeAll(polygons[1], packedWords(polygonWords));
    ::close(polygons[1]);

    std::string output;
    std::size_t lineStart = 0;
    bool inErrors = false;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(block, static_cast<std::size_t>(n));
        while (!inErrors) {
            const std::size_t end = output.find_first_of(std::string("\n\0", 2), lineStart);
            if (end == std::string::npos) break;
            if (output[end] == '\0') inErrors = true;
            if (!inErrors && output[lineStart] == kFileDone) {
                const std::string name = output.substr(lineStart + 1, end - lineStart - 1);
                const unsigned long long bytes = bytesWrittenBy(child_);
                unsigned long long size = 0;
                const std::optional<FileIdentity> identity = identityOf(name, size);
                std::lock_guard<std::mutex> hold(state_);
                ++filesDone_;
                bytesBeforeFile_ = bytes;
                if (identity) {
                    written_.insert_or_assign(name, *identity);
                    result.files.push_back({name, size});
                }
            }
            lineStart = end + 1;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    bool cancelled = false;
    {
        std::lock_guard<std::mutex> hold(state_);
        child_ = -1;
        cancelled = cancelled_;
    }
    const std::size_t nul = output.find('\0');
    result.message = nul == std::string::npos ? std::string() : bareMessage(output.substr(nul + 1));

    if (WIFSIGNALED(status)) {
        result.kind = cancelled ? WriteResult::Kind::Cancelled : WriteResult::Kind::Failed;
        result.exitStatus = 128 + WTERMSIG(status);
        if (!cancelled) result.message = "scrittura interrotta dal segnale " + std::to_string(WTERMSIG(status));
        return result;
    }
    const int notWritten = exitCode(ExitStatus::NotWritten);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : notWritten;
    if (result.exitStatus == exitCode(ExitStatus::Done)) {
        result.kind = WriteResult::Kind::Written;
    } else {
        // A file not created or not written fails the write; the other
        // statuses refuse the polygons or the command line.
        result.kind = result.exitStatus == notWritten ? WriteResult::Kind::Failed : WriteResult::Kind::Refused;
    }
    return result;
}

WriteProgress FileWrites::progress() const {
    std::lock_guard<std::mutex> hold(state_);
    WriteProgress progress;
    progress.running = child_ > 0;
    progress.filesDone = filesDone_;
    progress.filesTotal = filesTotal_;
    if (!progress.running || filesTotal_ == 0) return progress;
    progress.bytes = bytesWrittenBy(child_);
    double fileDone = 0;
    if (const unsigned long long size = sizeOfFileBeingWritten(child_); size > 0 && progress.bytes > bytesBeforeFile_) {
        fileDone = std::min(1.0, static_cast<double>(progress.bytes - bytesBeforeFile_) / static_cast<double>(size));
    }
    progress.fraction = std::min(1.0, (filesDone_ + fileDone) / filesTotal_);
    return progress;
}

bool FileWrites::stop(int signal) {
    std::lock_guard<std::mutex> hold(state_);
    if (child_ <= 0) return false;
    cancelled_ = cancelled_ || signal == SIGTERM;
    ::kill(child_, signal);
    return true;
}

std::optional<FileIdentity> FileWrites::written(const std::string& name) const {
    std::lock_guard<std::mutex> hold(state_);
    const auto found = written_.find(name);
    if (found == written_.end()) return std::nullopt;
    return found->second;
}

}  // namespace web
