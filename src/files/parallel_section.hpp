#pragma once
// A chunked section formatted by a few threads at once, each chunk into a
// buffer of its own and written with pwrite at the offset the lengths of the
// chunks before it give: the file's text comes out of the section in order
// whatever the order the chunks are made in.

#include <functional>

#include "files/chunked_section.hpp"

struct ParallelOutcome {
    int chunksWritten = 0;             // the chunks from the first on that are in the file
    unsigned long long bytes = 0;      // their bytes
    int error = 0;                     // errno of a failed write, else 0
};

// How many threads a section is worth: none (1) for sections too small to
// gain, else up to 4, and no more than the machine has cores.
int threadsFor(const ChunkedSection& section);

// Formats and writes chunks from the first on, on `threads` threads (the
// caller's among them), chunk i at position plus the bytes of chunks 0 .. i-1.
// Stops at the first chunk whose text is not as long as announced (that
// chunk and the later ones are the caller's to write) and at a failed write.
// afterChunk(bytes so far) runs on the calling thread after each chunk it
// wrote, for the write's progress; when it returns false no further chunk is
// claimed.
// REQUIRES: descriptor is a regular file open for writing; threads >= 1.
ParallelOutcome writeInParallel(int descriptor, unsigned long long position, const ChunkedSection& section,
                                int threads, const std::function<bool(unsigned long long)>& afterChunk);
