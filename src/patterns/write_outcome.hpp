#pragma once
// What became of one pattern file, and how the dialogue reports a failure.

#include <string>

struct WriteOutcome {
    enum class Kind { Written, NotCreated, WriteFailed, OutOfMemory };
    Kind kind = Kind::Written;
    std::string fileName;  // with its extension
    std::string reason;    // the system's words, for a failed write

    bool written() const { return kind == Kind::Written; }
};

// Prints why the file is not on disk; the caller then asks for a name again.
void reportWriteFailure(const WriteOutcome& outcome);
