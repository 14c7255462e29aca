#pragma once
// Says where the polygon reader gets its words and where its prompts and
// messages go: a polygon file, read here in the engine with its messages kept
// for the caller, or a person typing, which a front end provides; and reads
// one coordinate at a time from either, with a status code for every word
// that is not one.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class PolygonSource {
public:
    // Returns true for words typed by someone who sees the prompts: the reader
    // then prompts, asks for each point to be confirmed and asks again after a
    // wrong word or a refused vertex. A file ends at its first error.
    virtual bool typed() const = 0;

    // Reads the next word: status::kOk with it in word; status::kNoMoreTokens
    // when a file has none left; status::kReadError when a file cannot be read;
    // status::kGivenUp when typed input ends.
    virtual int nextWord(std::string& word) = 0;

    // Returns the next character typed, or EOF. Asked only of a typed source.
    virtual int nextChar() = 0;

    // Asks prompt until the first letter of the answer is one of letters, and
    // returns it; '\0' when the input ends. Asked only of a typed source.
    virtual char ask(const char* prompt, const char* letters) = 0;

    // Shows a prompt or a message of the reader, in the order the reader gives
    // them.
    virtual void tell(std::string_view text) = 0;

protected:
    ~PolygonSource() = default;
};

// Reads words no one types, a file's or a caller's: asks no question, gives
// no character, and keeps its messages in messages() for the caller to show.
class WrittenPolygonSource : public PolygonSource {
public:
    bool typed() const final { return false; }
    int nextChar() final { return EOF; }
    char ask(const char*, const char*) final { return '\0'; }
    void tell(std::string_view text) final { messages_.append(text); }

    const std::string& messages() const { return messages_; }

protected:
    ~WrittenPolygonSource() = default;

private:
    std::string messages_;
};

// Reads a polygon file open for reading: its tokens come through LettFile.
class PolygonFileSource final : public WrittenPolygonSource {
public:
    // REQUIRES: file is open for reading and outlives the source.
    explicit PolygonFileSource(std::FILE* file) noexcept : file_(file) {}

    int nextWord(std::string& word) override;

private:
    std::FILE* file_;
};

// Reads a polygon file's words held in memory, as a front end holds the
// polygons it was given (a page's, as coordinate words), as the file of those
// words is read, except that each word is judged whole: an empty word, which
// a file cannot hold, is refused as a character no coordinate holds.
class PolygonWordSource final : public WrittenPolygonSource {
public:
    // REQUIRES: words outlives the source.
    explicit PolygonWordSource(const std::vector<std::string>& words) noexcept : words_(words) {}

    int nextWord(std::string& word) override;

private:
    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
};

// Cuts the next token from a polygon file: only the blank and the newline
// separate tokens. status::kOk with the token stored; status::kNoMoreTokens
// when no token is left; status::kReadError when the file cannot be read.
int LettFile(std::string& token, std::FILE* file);

// Reads a coordinate and returns it, from 0 to 1.0000000001, or a status as
// a double: status::kGivenUp ('q', or the end of typed input),
// status::kPolygonClosed ('p'), status::kBadCharacter (a character other than
// digits and one point), status::kAboveOne (above 1.0000000001),
// status::kNoMoreTokens (no token left in the file), status::kReadError (the
// file cannot be read).
double LeggiCoord(PolygonSource& source);

// Checks a coordinate word apart from where it was read and returns its value
// or its status; an empty word is 0.
double coordinateValue(const std::string& word);
