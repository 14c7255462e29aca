#pragma once
// Tells a front end of one pattern file: what became of it, as every
// writer reports it, and, while it is written, its progress, through which
// the front end may also stop it (a terminal's progress line, a page's
// progress bar and cancel button).

#include <string>

struct WriteOutcome {
    enum class Kind { Written, NotCreated, WriteFailed, OutOfMemory };
    Kind kind = Kind::Written;
    std::string fileName;  // with its extension
    std::string reason;    // the system's words, for a file not created or a failed write

    bool written() const { return kind == Kind::Written; }
};

class WriteProgress {
public:
    // Hears that the file fileName (with its extension) is created and about
    // to be written.
    virtual void started(const std::string& fileName) = 0;

    // Hears, once per block that reached the file, never per pattern, on the
    // thread that called the write, of written bytes so far of expected (0
    // while the writer has not announced its total). False asks the write to
    // stop: the file then fails as a write that failed with ECANCELED, and
    // nothing of it is left.
    virtual bool advanced(unsigned long long written, unsigned long long expected) = 0;

    // Hears that the file is complete and about to take its name (or, written
    // in place, about to be reported written), on the thread that called the
    // write.
    // False keeps it back: it fails as a write stopped with ECANCELED, and
    // nothing of it is left where it had a name of its own to take.
    virtual bool mayPlace() { return true; }

    // Hears that the file is finished or abandoned; after started, it is
    // always called once.
    virtual void ended() = 0;

protected:
    ~WriteProgress() = default;
};
