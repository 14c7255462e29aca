#pragma once
// Cuts a run of a pattern file's text into consecutive chunks and formats them
// on a few threads at once, each chunk into a buffer of its own, written with
// pwrite at its own offset: the file's text comes out in order whatever the
// order the chunks are made in. Where the chunks' lengths are known before
// they are made (the lines of a range of patterns, the statements of a range
// of blocks) each offset is known at once; otherwise each chunk learns its
// offset from the end its predecessor publishes.

#include <cstddef>
#include <functional>
#include <string_view>

#include "common/allocation.hpp"
#include "files/text_sink.hpp"

// Describes the section as its writer sees it: how many chunks, how long each
// is (or at most), and how each is formatted.
class ChunkedSection {
public:
    virtual int chunkCount() const = 0;

    // Returns true when chunkBytes(i) is the length of chunk i, and false when
    // the lengths show only as the chunks are made and chunkBytes(i) is the
    // room chunk i is made in.
    virtual bool lengthsKnown() const { return true; }

    // Returns, where lengthsKnown(), the bytes chunk i takes when its values
    // are as long as announced; otherwise the bytes chunk i takes at most
    // when its values are as long as expected.
    virtual std::size_t chunkBytes(int i) const = 0;

    // Writes chunk i into sink. Called for the chunks in any order, at the
    // same time from several threads: it changes nothing that another
    // chunk's formatting reads.
    virtual void format(TextSink& sink, int i) const = 0;

protected:
    ~ChunkedSection() = default;
};

// Holds the text of one chunk, formatted apart from the file into a buffer of
// its own: a writer fills it as it fills the file, and the chunk then goes to
// its own place in the file.
class ChunkText : public TextSink {
public:
    // Makes room for chunks of up to capacity bytes. Returns false when the
    // storage cannot be had.
    bool allocate(std::size_t capacity);

    // Starts an empty chunk bound for the file's offset position. Its text
    // starts at an address of the offset's alignment to kCopyAlignment
    // bytes: the kernel copies a buffer into the page cache at about half the
    // speed where the two are misaligned.
    // REQUIRES: allocated.
    void clear(unsigned long long position);

    // Starts an empty chunk whose file offset is not known yet, at an address
    // aligned to kCopyAlignment; place() moves it once the offset is known.
    // REQUIRES: allocated.
    void clearUnplaced() { clear(0); }

    // Moves the text to the address clear(position) would have started it
    // at, the room past its end serving for the move.
    // REQUIRES: started by clearUnplaced(); not overflowed().
    void place(unsigned long long position);

    static constexpr std::size_t kCopyAlignment = 64;

    // Returns what was written since clear(). A chunk that outgrew the
    // capacity holds nothing useful.
    std::string_view text() const { return {start_, static_cast<std::size_t>(cursor_ - start_)}; }
    bool overflowed() const { return overflowed_; }

private:
    // Marks a chunk that ran out of room, which only one longer than the
    // capacity does, and starts it again at the front so that its writer can
    // go on.
    void makeRoom() override;

    Scratch<char> buffer_;
    char* start_ = nullptr;  // within kCopyAlignment bytes of the buffer's start
    bool overflowed_ = false;
};

struct ParallelOutcome {
    int chunksWritten = 0;             // the chunks from the first on that are in the file
    unsigned long long bytes = 0;      // their bytes
    int error = 0;                     // errno of a failed write, else 0
};

// Returns how many threads a section is worth: none (1) for sections too
// small to gain, else 4, and no more than the machine has cores.
int threadsFor(const ChunkedSection& section);

// Formats and writes chunks from the first on, on `threads` threads (the
// caller's among them), chunk i at position plus the bytes of chunks 0 .. i-1.
// Stops at the first chunk whose text is not as long as announced, or, where
// the lengths are not known, outgrows its room (that chunk and the later ones
// are the caller's to write), and at a failed write. afterChunk(bytes so far)
// runs on the calling thread after each chunk it wrote, for the write's
// progress; when it returns false no further chunk is claimed. Where the
// other threads write every chunk it is never called. A helper that
// cannot have its buffer takes no part; when the caller cannot have its own,
// nothing is written.
// REQUIRES: descriptor is a regular file open for writing; threads >= 1.
ParallelOutcome writeInParallel(int descriptor, unsigned long long position, const ChunkedSection& section,
                                int threads, const std::function<bool(unsigned long long)>& afterChunk);
