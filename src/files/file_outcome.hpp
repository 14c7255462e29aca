#pragma once
// What a writer reports about its PatternFile: the same for all four writers,
// so that none of them words a failure its own way.

#include "files/pattern_file.hpp"
#include "files/write_outcome.hpp"

// A file whose create() failed: its name refused, or no buffer for it.
inline WriteOutcome notCreated(const PatternFile& file) {
    if (file.failure() == PatternFile::Failure::OutOfMemory) return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    return {WriteOutcome::Kind::NotCreated, file.name(), file.reason()};
}

// Finishes the file; a file that failed anywhere is gone by now.
inline WriteOutcome finishedOutcome(PatternFile& file) {
    if (!file.finish()) return {WriteOutcome::Kind::WriteFailed, file.name(), file.reason()};
    return {WriteOutcome::Kind::Written, file.name(), {}};
}
