// Cuts the polygon file into tokens, and checks coordinate words from either
// source character by character.
#include "polygons/polygon_source.hpp"

#include <stdio.h>

#include <cstdlib>

#include "common/status.hpp"

namespace {

bool isCoordinateCharacter(int c) { return (c >= '0' && c <= '9') || c == '.'; }

// The stream is the one reader's alone: its lock is taken once a token, not
// once a character, and let go however the token ends.
class StreamLock {
public:
    explicit StreamLock(std::FILE* file) : file_(file) { flockfile(file_); }
    ~StreamLock() { funlockfile(file_); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

private:
    std::FILE* file_;
};

}  // namespace

int LettFile(std::string& token, std::FILE* file) {
    token.clear();
    const StreamLock lock(file);
    bool point = false;
    for (;;) {
        const int c = getc_unlocked(file);
        if (c == EOF) {
            if (std::ferror(file)) return status::kReadError;
            return token.empty() ? status::kNoMoreTokens : status::kOk;
        }
        if (c == ' ' || c == '\n') {
            if (!token.empty()) return status::kOk;
            continue;
        }
        // A token is judged by its first character when that is 'p' or 'q',
        // so the rest is passed over unkept; any other token is refused at
        // its first character that no coordinate holds, and since that ends
        // the file's reading, the rest is not read at all. Only a token of
        // digits and points is kept whole.
        if (!token.empty() && (token[0] == 'p' || token[0] == 'q')) continue;
        token.push_back(static_cast<char>(c));
        if (token[0] == 'p' || token[0] == 'q') continue;
        if (!isCoordinateCharacter(c) || (c == '.' && point)) return status::kOk;
        point = point || c == '.';
    }
}

int PolygonFileSource::nextWord(std::string& word) { return LettFile(word, file_); }

int PolygonWordSource::nextWord(std::string& word) {
    if (next_ == words_.size()) return status::kNoMoreTokens;
    const std::string& given = words_[next_++];
    // A blank is no coordinate character: the checks refuse it as they
    // refuse any other.
    word.assign(given.empty() ? std::string_view(" ") : std::string_view(given));
    return status::kOk;
}

double coordinateValue(const std::string& word) {
    if (word[0] == 'p') return status::kPolygonClosed;
    if (word[0] == 'q') return status::kGivenUp;
    bool point = false;
    for (const char c : word) {
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return status::kBadCharacter;
    }
    // Digits and at most one point: the whole word converts; "." gives 0.
    const double value = std::strtod(word.c_str(), nullptr);
    if (value > 1.0000000001) return status::kAboveOne;
    return value;
}

double LeggiCoord(PolygonSource& source) {
    std::string word;
    const int result = source.nextWord(word);
    if (result != status::kOk) return result;
    return coordinateValue(word);
}
