// The child draws and writes into a pipe, and a second pipe carries its reason
// when it fails; this process takes the bytes as they come, then reaps it.
#include "plot/drawing_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

#include "files/descriptor_writes.hpp"
#include "files/write_signals.hpp"

namespace drawing_seams {
namespace {
std::atomic<bool> childrenRefused{false};
std::atomic<bool> childrenCrashed{false};
}  // namespace
void refuseChildren(bool refuse) noexcept { childrenRefused = refuse; }
void crashChildren(bool crash) noexcept { childrenCrashed = crash; }
}  // namespace drawing_seams

namespace {

constexpr const char* kOutOfMemory = "memoria insufficiente";
constexpr int kChildFailed = 1;

struct Descriptor {
    int number = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    void close() {
        if (number >= 0) ::close(number);
        number = -1;
    }
};

// Opens both ends of a pipe. Returns false, with errno set, when the system
// has none.
bool openPipe(Descriptor& readEnd, Descriptor& writeEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.number = ends[0];
    writeEnd.number = ends[1];
    return true;
}

// SIGCHLD at its default for its lifetime: where it is ignored, as the
// program's own parent may leave it, the system reaps a child at once, and
// how it ended is lost to the wait.
class ChildEndsKept {
public:
    ChildEndsKept() {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(SIGCHLD, &byDefault, &previous_);
    }
    ~ChildEndsKept() { sigaction(SIGCHLD, &previous_, nullptr); }
    ChildEndsKept(const ChildEndsKept&) = delete;
    ChildEndsKept& operator=(const ChildEndsKept&) = delete;

private:
    struct sigaction previous_ {};
};

// The child, ended and reaped however this process leaves it.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        wait();
    }
    // Reaps the child and returns how it ended, as waitpid gives it; none
    // where that cannot be known.
    std::optional<int> wait() {
        int status = 0;
        pid_t waited = -1;
        do {
            waited = waitpid(pid_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        pid_ = -1;
        if (waited < 0) return std::nullopt;
        return status;
    }

private:
    pid_t pid_;
};

[[noreturn]] void runChild(pid_t parent, int dataEnd, int reasonEnd,
                           const std::function<std::optional<std::string>(const BlockSender&)>& draw) {
    write_signals::forgetTemporariesInChild();
    // Ended with its parent, which alone reads what it draws.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kChildFailed);
    if (drawing_seams::childrenCrashed) {
        signal(SIGSEGV, SIG_DFL);
        raise(SIGSEGV);
    }
    std::optional<std::string> reason;
    try {
        const BlockSender send = [dataEnd](std::string_view block) {
            return writeWhole(dataEnd, block.data(), block.size());
        };
        reason = draw(send);
    } catch (const std::bad_alloc&) {
        reason = kOutOfMemory;
    }
    if (!reason) _exit(0);
    // A reason fits in the pipe's buffer, which nobody else writes.
    writeWhole(reasonEnd, reason->data(), reason->size());
    _exit(kChildFailed);
}

}  // namespace

std::optional<std::string> drawInChild(const std::function<std::optional<std::string>(const BlockSender&)>& draw,
                                       const std::function<bool(std::string_view)>& take) {
    Descriptor dataRead, dataWrite, reasonRead, reasonWrite;
    const auto cannotStart = [](int error) { return "impossibile avviare il disegno: " + errorText(error); };
    if (drawing_seams::childrenRefused) return cannotStart(EAGAIN);
    if (!openPipe(dataRead, dataWrite) || !openPipe(reasonRead, reasonWrite)) return cannotStart(errno);
    const ChildEndsKept childEndsKept;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return cannotStart(errno);
    if (pid == 0) runChild(parent, dataWrite.number, reasonWrite.number, draw);
    Child child(pid);
    dataWrite.close();
    reasonWrite.close();

    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(dataRead.number, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (!take(std::string_view(buffer, static_cast<std::size_t>(got)))) return std::nullopt;
    }
    // Closed before the wait, so that a child still writing ends.
    dataRead.close();
    std::string reason;
    for (;;) {
        const ssize_t got = read(reasonRead.number, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    const std::optional<int> status = child.wait();
    if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return std::nullopt;
    if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == kChildFailed && !reason.empty()) return reason;
    return kOutOfMemory;
}
