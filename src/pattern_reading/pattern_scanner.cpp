// Reads in chunks, takes apart the values the writers print, and gives the
// reasons when something else stands where they should.
#include "pattern_reading/pattern_scanner.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

namespace {

constexpr double kMaxCoordinate = 1.0000000001;
// Digits of a value read by one exact division: below 2^53, over a power of
// ten that a double holds exactly, the quotient is correctly rounded.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of 2147483647, and the longest value read: far more than the
// writers print, well within what the scanner sees at once.
constexpr long kCountDigits = 10;
constexpr long kValueChars = 64;
static_assert(kValueChars < static_cast<long>(PatternScanner::kLookahead));

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isText(unsigned char c) { return (c >= 0x20 && c < 0x7f) || c == '\n'; }

}  // namespace

PatternScanner::PatternScanner(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

bool PatternScanner::allocate() {
    buffer_ = allocation::zeroedArray<char>(kChunkBytes + kLookahead);
    if (!buffer_) {
        fail("memoria insufficiente");
        return false;
    }
    cursor_ = end_ = buffer_.get();
    return true;
}

void PatternScanner::refill() {
    if (ended_ || !buffer_) return;
    char* start = buffer_.get();
    const std::size_t kept = static_cast<std::size_t>(end_ - cursor_);
    std::memmove(start, cursor_, kept);
    const std::size_t got = std::fread(start + kept, 1, kChunkBytes, file_);
    cursor_ = start;
    end_ = start + kept + got;
    if (got < kChunkBytes) {
        ended_ = true;
        if (std::ferror(file_)) fail(std::string("errore di lettura: ") + std::strerror(errno));
    }
}

void PatternScanner::fail(std::string_view what) {
    if (failed_) return;
    failed_ = true;
    reason_ = name_ + ":" + std::to_string(line_) + ": " + std::string(what);
}

void PatternScanner::failExpecting(std::string_view wanted) {
    if (failed_) return;
    see(1);
    if (cursor_ == end_) {
        fail("il file finisce qui, atteso " + std::string(wanted));
        return;
    }
    // What stands there instead: its text up to the end of the line, and
    // what stops the text if it is not that.
    std::string found;
    const char* c = cursor_;
    for (; c < end_ && found.size() < 24 && *c != '\n' && isText(static_cast<unsigned char>(*c)); ++c) found += *c;
    std::string stop;
    if (c == end_ && ended_) {
        stop = "la fine del file";
    } else if (c < end_ && !isText(static_cast<unsigned char>(*c))) {
        static const char hex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(*c);
        stop = std::string("il byte 0x") + hex[byte >> 4] + hex[byte & 15];
    } else if (found.empty()) {
        stop = "la fine della riga";
    }
    const std::string shown = found.empty() ? stop : "\"" + found + "\"" + (stop.empty() ? "" : " e " + stop);
    fail("atteso " + std::string(wanted) + ", trovato " + shown);
}

std::string PatternScanner::quoted(std::string_view text) {
    if (text == "\n") return "la fine della riga";
    if (text == " ") return "uno spazio";
    if (text == "  ") return "due spazi";
    // A line end that closes the text is the end of the line it names.
    if (text.size() > 1 && text.back() == '\n') text.remove_suffix(1);
    std::string shown = "\"";
    for (char c : text) {
        if (c == '\n') {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

bool PatternScanner::readCount(int& value) {
    if (failed_) return false;
    see(kLookahead);
    const char* c = cursor_;
    long long count = 0;
    while (c < end_ && isDigit(*c) && c - cursor_ <= kCountDigits) count = count * 10 + (*c++ - '0');
    if (c == cursor_) {
        failExpecting("un numero");
        return false;
    }
    if (c - cursor_ > kCountDigits || count > INT_MAX) {
        fail("numero troppo grande");
        return false;
    }
    value = static_cast<int>(count);
    cursor_ = c;
    return true;
}

bool PatternScanner::readCoordinate(double& value) {
    if (failed_) return false;
    see(kLookahead);
    const char* c = cursor_;
    unsigned long long digits = 0;
    int count = 0;
    int decimals = 0;
    for (; c < end_ && isDigit(*c); ++c, ++count) digits = count < kExactDigits ? digits * 10 + (*c - '0') : digits;
    const bool whole = count > 0;
    if (whole && c < end_ && *c == '.') {
        const char* point = c++;
        for (; c < end_ && isDigit(*c); ++c, ++count, ++decimals) {
            if (count < kExactDigits) digits = digits * 10 + (*c - '0');
        }
        if (decimals == 0) c = point;  // "1." is not how a value is written
    }
    if (!whole || (c < end_ && (isDigit(*c) || *c == '.'))) {
        failExpecting("un numero");
        return false;
    }
    if (c - cursor_ > kValueChars) {
        fail("valore troppo lungo");
        return false;
    }
    if (count <= kExactDigits) {
        value = static_cast<double>(digits) / kPowersOfTen[decimals];
    } else {
        // At most kValueChars digits: always within the range of a double.
        std::from_chars(cursor_, c, value);
    }
    if (value > kMaxCoordinate) {
        fail("il valore " + std::string(cursor_, c) + " e' maggiore di uno");
        return false;
    }
    cursor_ = c;
    return true;
}

bool PatternScanner::readBytes(void* out, std::size_t bytes, std::string_view what) {
    auto* to = static_cast<char*>(out);
    while (!failed_ && bytes > 0) {
        // Refilled only when empty: a refill keeps at most kLookahead bytes.
        if (cursor_ == end_) refill();
        if (cursor_ == end_) break;
        const std::size_t taken = std::min(bytes, static_cast<std::size_t>(end_ - cursor_));
        std::memcpy(to, cursor_, taken);
        to += taken;
        cursor_ += taken;
        bytes -= taken;
    }
    if (failed_) return false;
    if (bytes > 0) {
        fail("il file finisce qui, atteso " + std::string(what));
        return false;
    }
    return true;
}

bool PatternScanner::skipBlanks() {
    if (failed_) return false;
    see(1);
    if (cursor_ == end_ || *cursor_ != ' ') {
        failExpecting("uno spazio");
        return false;
    }
    do {
        ++cursor_;
        see(1);
    } while (cursor_ < end_ && *cursor_ == ' ');
    return true;
}

bool PatternScanner::skipLine() {
    while (!failed_) {
        see(1);
        if (cursor_ == end_) {
            failExpecting("la fine della riga");
            return false;
        }
        const void* newline = std::memchr(cursor_, '\n', static_cast<std::size_t>(end_ - cursor_));
        if (newline != nullptr) {
            cursor_ = static_cast<const char*>(newline) + 1;
            ++line_;
            return true;
        }
        cursor_ = end_;
    }
    return false;
}

void PatternScanner::skipSpace() {
    for (;;) {
        see(1);
        if (failed_ || cursor_ == end_ || (*cursor_ != ' ' && *cursor_ != '\n')) return;
        line_ += *cursor_++ == '\n';
    }
}
