#pragma once
// Declares the scanner that reads a pattern file in large chunks and takes its
// literals, counts, coordinates and output digits apart in place, line by line.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/allocation.hpp"

// The first thing found wrong is kept as the one-line reason the file is
// refused; after it every step fails at once. Each step that returns bool
// returns true when it took what it was asked for, else false with the file
// refused.

class PatternScanner {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 21;
    // Bytes ahead of the cursor that every step can see at once: more than
    // any literal it is asked for and any value the program writes.
    static constexpr std::size_t kLookahead = 256;

    // REQUIRES: file open for reading; name is what the reasons call it.
    PatternScanner(std::FILE* file, std::string name);

    // Returns false (with its reason) when the buffer cannot be had.
    bool allocate();

    bool failed() const { return failed_; }
    const std::string& reason() const { return reason_; }
    long long line() const { return line_; }
    const std::string& name() const { return name_; }

    // Refuses the file with "NAME:LINE: what". Only the first reason is kept.
    void fail(std::string_view what);
    // Does the same, saying what stands at the cursor instead of what was
    // wanted.
    void failExpecting(std::string_view wanted);

    // Returns true at the end of the file (a read error is a failure, not an
    // end).
    bool atEnd() {
        see(1);
        return cursor_ == end_;
    }
    // Returns the next byte, or -1 at the end.
    int peek() {
        see(1);
        return cursor_ == end_ ? -1 : static_cast<unsigned char>(*cursor_);
    }

    // Returns true when text stands at the cursor; nothing is taken.
    // REQUIRES: text.size() <= kLookahead.
    bool lookingAt(std::string_view text) {
        see(text.size());
        return static_cast<std::size_t>(end_ - cursor_) >= text.size() &&
               std::string_view(cursor_, text.size()) == text;
    }

    // Returns up to `bytes` of what stands at the cursor (fewer at the end of
    // the file); nothing is taken.
    // REQUIRES: bytes <= kLookahead.
    std::string_view ahead(std::size_t bytes) {
        see(bytes);
        return {cursor_, std::min(bytes, static_cast<std::size_t>(end_ - cursor_))};
    }

    // Returns the text from the cursor up to and including its line end, or up
    // to the end of the file or of one chunk (kChunkBytes) where no line end
    // comes first; nothing is taken. Where a format shows only in a whole first
    // line (the svmlight labels of a point in many polygons), this is what
    // tells it.
    // REQUIRES: nothing taken yet, so that the buffer holds a chunk from the
    // cursor on.
    std::string_view lineAhead() {
        see(1);
        const std::string_view seen(cursor_, static_cast<std::size_t>(end_ - cursor_));
        const std::size_t end = seen.find('\n');
        return end == std::string_view::npos ? seen : seen.substr(0, end + 1);
    }

    // Takes the next `bytes` bytes as they are, for a binary file: false, with
    // the reason `what` ("il file finisce qui, atteso WHAT"), when the file
    // ends before them. Line ends among them are not counted.
    bool readBytes(void* out, std::size_t bytes, std::string_view what);

    // Takes exactly text, which describes itself in the reason when it is not
    // there, or as wanted when that is given.
    // REQUIRES: text.size() <= kLookahead.
    bool expect(std::string_view text, std::string_view wanted = {}) {
        if (failed_) return false;
        if (!lookingAt(text)) {
            failExpecting(wanted.empty() ? quoted(text) : std::string(wanted));
            return false;
        }
        for (char c : text) line_ += c == '\n';
        cursor_ += text.size();
        return true;
    }

    // Takes a line end that leaves an empty line: "\n" where one is wanted.
    bool expectEmptyLine() { return expect("\n", "una riga vuota"); }

    // Reads a count without sign: at most 10 digits, up to 2147483647.
    bool readCount(int& value);

    // Reads a coordinate as the writers print it: digits, optionally a point
    // and more digits, at most 64 characters, from 0 to 1.0000000001; its value
    // is the double nearest to the decimal, as strtod gives it.
    bool readCoordinate(double& value);

    // Reads an output: the digit 0 or 1.
    bool readOutput(unsigned char& value) {
        if (failed_) return false;
        see(1);
        if (cursor_ == end_ || (*cursor_ != '0' && *cursor_ != '1')) {
            failExpecting("un'uscita 0 o 1");
            return false;
        }
        value = static_cast<unsigned char>(*cursor_++ - '0');
        return true;
    }

    // Skips one blank or more.
    bool skipBlanks();
    // Skips everything up to and including the next line end.
    bool skipLine();
    // Skips blanks and line ends, as far as they go.
    void skipSpace();

private:
    static std::string quoted(std::string_view text);
    void see(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes) refill();
    }
    void refill();

    std::FILE* file_;
    std::string name_;
    allocation::Array<char> buffer_;
    const char* cursor_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;
    bool failed_ = false;
    long long line_ = 1;
    std::string reason_;
};
