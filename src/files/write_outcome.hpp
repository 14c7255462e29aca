#pragma once
// What became of one pattern file, as every writer reports it and every front
// end reads it.

#include <string>

struct WriteOutcome {
    enum class Kind { Written, NotCreated, WriteFailed, OutOfMemory };
    Kind kind = Kind::Written;
    std::string fileName;  // with its extension
    std::string reason;    // the system's words, for a file not created or a failed write

    bool written() const { return kind == Kind::Written; }
};
