#pragma once
// Answers the signals that would end the program while a pattern file is being
// written. Each signal whose default action ends the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGABRT, SIGALRM, SIGUSR1, the real-time ones, ...) removes
// the temporary names noted here and then ends the program as that signal
// would, so that nothing half written stays behind; SIGPIPE and SIGXFSZ are
// ignored, so that a write they would interrupt fails with its error and is
// reported like any other. Only SIGKILL, which no program can answer, leaves a
// temporary name. Outside a write every signal acts as it did before.

#include <signal.h>

namespace write_signals {

// While one of these lives, on any thread, the signals act as above. SIGINT,
// SIGTERM or SIGHUP ignored when the first one started stays ignored; any
// other ending signal is taken over only from its default action, so that a
// handler of someone else's (a sanitizer's) stays in charge.
class DuringWrite {
public:
    DuringWrite();
    ~DuringWrite();
    DuringWrite(const DuringWrite&) = delete;
    DuringWrite& operator=(const DuringWrite&) = delete;
};

// Holds the ending signals back for its lifetime, so that a name and
// its note appear and disappear together; one that arrives meanwhile acts
// when it ends.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    sigset_t previous_;
};

// Notes a temporary name for a signal to remove: name in the directory open as
// directory. Returns the note's number, or kNoNote when no note is free; the
// name is then not protected. Safe to call from several threads at once.
// REQUIRES: signals Held, name shorter than 256 bytes.
inline constexpr int kNoNote = -1;
int noteTemporary(int directory, const char* name);
// Forgets a note, so that a signal no longer removes its name.
// REQUIRES: signals Held; note is what noteTemporary returned.
void forgetTemporary(int note);

// In a child process forked during a write, forgets the notes and the
// progress line, so that a signal that ends the child removes nothing of its
// parent's and erases nothing.
void forgetTemporariesInChild();

// Notes whether a progress line stands on standard error, for the handler to
// erase.
void progressLineShown(bool shown);

// What erases a progress line: back to the start of the line, cleared to its end.
inline constexpr char kEraseLine[] = "\r\033[K";

}  // namespace write_signals
