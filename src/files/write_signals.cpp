// The handler runs with the ending signals blocked and touches only the notes
// below, through calls that are async-signal-safe.
#include "files/write_signals.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace write_signals {
namespace {

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP,
// which no program can answer, and the two that are ignored instead. The
// first three are taken over unless ignored; the others only while nobody
// else handles them (a sanitizer's handler of SIGSEGV stays in charge).
constexpr int kUsualEnding = 3;
constexpr int kFixedEnding[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM, SIGSTKFLT, SIGIO, SIGXCPU,
                                SIGVTALRM, SIGPROF, SIGPWR, SIGSYS};
constexpr int kFixedCount = sizeof kFixedEnding / sizeof kFixedEnding[0];
// The real-time signals too, SIGRTMIN to SIGRTMAX, known only at run time.
constexpr int kMostEnding = kFixedCount + 32;
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};
constexpr int kNotes = 8;
constexpr std::size_t kNameRoom = 256;
constexpr int kNoteFree = 0;
constexpr int kNoteFilling = 1;
constexpr int kNoteWhole = 2;

// A note is claimed by one thread at a time through used, and only then
// filled; the handler reads it once used says it is whole.
struct Note {
    std::atomic<int> used;
    int directory;
    char name[kNameRoom];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the notes");

Note notes[kNotes];
volatile sig_atomic_t lineShown = 0;

// The writes in progress on every thread, and the handlers they installed.
std::mutex handlersLock;
int writesInProgress = 0;
struct sigaction previousEnding[kMostEnding];
struct sigaction previousIgnored[2];
bool endingHandled[kMostEnding];

// The ending signals, listed once (a static's first use is made once, on
// whichever thread comes first).
struct EndingSignals {
    int signal[kMostEnding];
    int count = 0;
    sigset_t set;
    EndingSignals() {
        for (const int fixed : kFixedEnding) signal[count++] = fixed;
        for (int realTime = SIGRTMIN; realTime <= SIGRTMAX && count < kMostEnding; ++realTime) signal[count++] = realTime;
        sigemptyset(&set);
        for (int k = 0; k < count; ++k) sigaddset(&set, signal[k]);
    }
};

const EndingSignals& ending() {
    static const EndingSignals signals;
    return signals;
}

void onEndingSignal(int signal) {
    for (Note& note : notes) {
        if (note.used.load() == kNoteWhole) unlinkat(note.directory, note.name, 0);
    }
    if (lineShown) {
        const ssize_t ignored = write(STDERR_FILENO, kEraseLine, sizeof kEraseLine - 1);
        (void)ignored;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    raise(signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the signal, pending since raise, ends the program here
    _exit(128 + signal);
}

}  // namespace

DuringWrite::DuringWrite() {
    const std::lock_guard<std::mutex> held(handlersLock);
    if (writesInProgress++ > 0) return;
    struct sigaction handler {};
    handler.sa_handler = onEndingSignal;
    handler.sa_mask = ending().set;
    for (int k = 0; k < ending().count; ++k) {
        sigaction(ending().signal[k], nullptr, &previousEnding[k]);
        const bool usual = k < kUsualEnding;
        const auto previous = previousEnding[k].sa_handler;
        const bool ownHandler = (previousEnding[k].sa_flags & SA_SIGINFO) != 0;
        endingHandled[k] = usual ? ownHandler || previous != SIG_IGN : !ownHandler && previous == SIG_DFL;
        if (endingHandled[k]) sigaction(ending().signal[k], &handler, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int k = 0; k < 2; ++k) sigaction(kIgnored[k], &ignore, &previousIgnored[k]);
}

DuringWrite::~DuringWrite() {
    const std::lock_guard<std::mutex> held(handlersLock);
    if (--writesInProgress > 0) return;
    for (int k = 0; k < ending().count; ++k) {
        if (endingHandled[k]) sigaction(ending().signal[k], &previousEnding[k], nullptr);
    }
    for (int k = 0; k < 2; ++k) sigaction(kIgnored[k], &previousIgnored[k], nullptr);
}

Held::Held() {
    // The calling thread's mask: sigprocmask is unspecified once a process has
    // several threads.
    pthread_sigmask(SIG_BLOCK, &ending().set, &previous_);
}

Held::~Held() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int noteTemporary(int directory, const char* name) {
    for (int k = 0; k < kNotes; ++k) {
        int free = kNoteFree;
        if (!notes[k].used.compare_exchange_strong(free, kNoteFilling)) continue;
        notes[k].directory = directory;
        std::strncpy(notes[k].name, name, kNameRoom - 1);
        notes[k].name[kNameRoom - 1] = '\0';
        notes[k].used.store(kNoteWhole);
        return k;
    }
    return kNoNote;
}

void forgetTemporary(int note) {
    if (note >= 0 && note < kNotes) notes[note].used.store(kNoteFree);
}

void forgetTemporariesInChild() {
    for (Note& note : notes) note.used.store(kNoteFree);
    lineShown = 0;
}

void progressLineShown(bool shown) { lineShown = shown ? 1 : 0; }

}  // namespace write_signals
