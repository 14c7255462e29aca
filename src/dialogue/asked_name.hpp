#pragma once
// Asking for a file name and writing the file under it, again and again until
// a file is on disk: a name that cannot be created, or a write that fails,
// reports why and brings the same question back.

#include <string>

#include "common/status.hpp"
#include "console/console.hpp"
#include "files/write_outcome.hpp"
#include "writers/write_failure.hpp"

// readName(name) reads the base name, false at the end of input;
// write(name) writes the file and returns its WriteOutcome.
// Returns status::kOk with the base name written stored in *written,
// status::kOutOfMemory when memory ran out, or status::kInputEnded.
template <class ReadName, class Write>
int writeUnderAskedName(Console& console, const char* prompt, ReadName readName, Write write, std::string* written) {
    for (;;) {
        console.print(prompt);
        std::string name;
        if (!readName(name)) return status::kInputEnded;
        const WriteOutcome outcome = write(name);
        if (outcome.written()) {
            if (written != nullptr) *written = name;
            return status::kOk;
        }
        if (outcome.kind == WriteOutcome::Kind::OutOfMemory) return status::kOutOfMemory;
        console.print(writeFailureText(outcome));
    }
}
