// The framing of a request: its head line by line, each line ended by CRLF
// and held to its bound, then its body by Content-Length or by chunks, with
// every header that could make the library read otherwise refused.
#include "web/request_framing.hpp"

#include <algorithm>

namespace web {
namespace {

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The value as the library reads it: without the blanks and tabs around it.
std::string_view trimmed(std::string_view value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    return value;
}

const std::string kBodyTooLarge = "corpo della richiesta oltre 1 MiB";

}  // namespace

RequestFramer::State RequestFramer::refuse(int status, std::string message) {
    refusal_ = FramingRefusal{status, std::move(message)};
    return state_ = State::Refused;
}

RequestFramer::State RequestFramer::advance(std::string_view received) {
    while (state_ == State::Incomplete && seen_ < received.size()) {
        if (phase_ == Phase::Length) {
            // Content-Length is at most kMaxBody: the request fits the bound.
            if (received.size() < headLength_ + bodyLength_) {
                seen_ = received.size();
                break;
            }
            requestLength_ = headLength_ + bodyLength_;
            return state_ = State::Complete;
        }
        if (phase_ == Phase::ChunkData) {
            const std::size_t taken = std::min(bodyLength_, received.size() - seen_);
            seen_ += taken;
            bodyLength_ -= taken;
            if (bodyLength_ == 0) {
                phase_ = Phase::ChunkEnd;
                lineStart_ = seen_;
            }
            continue;
        }
        // The phases read line by line.
        const std::size_t limit = phase_ != Phase::Head ? kMaxChunkLine
                                  : lines_ == 0        ? kMaxRequestLine
                                                       : kMaxHeaderLine;
        const std::size_t newline = received.find('\n', seen_);
        seen_ = newline == std::string_view::npos ? received.size() : newline + 1;
        if (seen_ - lineStart_ > limit) {
            if (phase_ != Phase::Head) return refuse(400, "riga di un blocco chunked oltre 1024 byte");
            if (lines_ == 0) return refuse(414, "riga della richiesta oltre 8192 byte");
            return refuse(431, "riga d'intestazione oltre 8192 byte");
        }
        if (phase_ == Phase::Head && seen_ > kMaxHeadBytes) return refuse(431, "intestazioni oltre 64 KiB");
        if (phase_ != Phase::Head && seen_ - headLength_ > kMaxBody) return refuse(413, kBodyTooLarge);
        if (newline == std::string_view::npos) break;
        const std::string_view line = received.substr(lineStart_, seen_ - lineStart_);
        lineStart_ = seen_;
        if (line.size() < 2 || line[line.size() - 2] != '\r') return refuse(400, "riga non terminata da CRLF");
        if (phase_ == Phase::Head && lines_ > 0 && line == "\r\n") {
            endOfHead(received.substr(0, seen_));
        } else {
            endOfLine(line);
        }
    }
    return state_;
}

RequestFramer::State RequestFramer::endOfLine(std::string_view line) {
    switch (phase_) {
    case Phase::Head:
        if (lines_ > 0) {
            // A line begun by a blank continues the one before: obsolete, and
            // read otherwise by other parsers.
            if (line[0] == ' ' || line[0] == '\t') return refuse(400, "intestazione continuata su piu' righe");
            if (lines_ > kMaxHeaderLines) return refuse(431, "piu' di 100 righe d'intestazione");
        }
        ++lines_;
        return state_;
    case Phase::ChunkSize:
        return chunkSizeLine(line);
    case Phase::ChunkEnd:
        if (line != "\r\n") return refuse(400, "blocco chunked non chiuso da CRLF");
        phase_ = Phase::ChunkSize;
        return state_;
    case Phase::LastChunkEnd:
        // The library reads no trailer fields: only the empty line may follow.
        if (line != "\r\n") return refuse(400, "campi dopo l'ultimo blocco chunked");
        phase_ = Phase::Done;
        requestLength_ = seen_;
        return state_ = State::Complete;
    default:
        return state_;
    }
}

RequestFramer::State RequestFramer::chunkSizeLine(std::string_view line) {
    line.remove_suffix(2);
    std::size_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size(); ++digits) {
        const char c = line[digits];
        const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                       : c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                                                                : -1;
        if (value < 0) break;
        // Past the bound the digits need not be added up: the body is refused.
        if (size <= kMaxBody) size = size * 16 + static_cast<std::size_t>(value);
    }
    if (digits == 0 || (digits < line.size() && line[digits] != ';')) {
        return refuse(400, "dimensione di un blocco chunked non valida");
    }
    if (size > kMaxBody || seen_ - headLength_ + size > kMaxBody) return refuse(413, kBodyTooLarge);
    if (size == 0) {
        phase_ = Phase::LastChunkEnd;
    } else {
        phase_ = Phase::ChunkData;
        bodyLength_ = size;
    }
    return state_;
}

RequestFramer::State RequestFramer::endOfHead(std::string_view head) {
    headLength_ = head.size();
    std::size_t lengths = 0;
    std::size_t transfers = 0;
    std::string_view length;
    std::string_view transfer;
    std::size_t hosts = 0;
    bool expectsContinue = false;
    std::size_t start = head.find("\r\n") + 2;  // past the request line
    for (std::size_t end; (end = head.find("\r\n", start)) != start; start = end + 2) {
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;  // no field, as the library reads it
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        // A blank before the colon makes a name that other readers trim and
        // this one does not: the field would mean one thing here, another there.
        if (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
            return refuse(400, "spazio prima dei due punti: " + std::string(trimmed(name)));
        }
        if (sameWord(name, "Host")) ++hosts;
        if (sameWord(name, "Content-Length")) {
            ++lengths;
            length = value;
        } else if (sameWord(name, "Transfer-Encoding")) {
            ++transfers;
            transfer = value;
        } else if (sameWord(name, "Expect")) {
            expectsContinue = sameWord(value, "100-continue");
        } else if (sameWord(name, "Content-Encoding") && !value.empty() && !sameWord(value, "identity")) {
            // Unpacked, a small body could grow without bound: none of the
            // server's clients compresses what it sends.
            return refuse(415, "codifica del corpo non ammessa: " + std::string(value));
        }
    }
    // The guard checks one Host: a second one could name another.
    if (hosts > 1) return refuse(400, "Host ripetuto");
    if (lengths > 0 && transfers > 0) return refuse(400, "Content-Length e Transfer-Encoding insieme");
    if (lengths > 1) return refuse(400, "Content-Length ripetuto");
    if (transfers > 1) return refuse(400, "Transfer-Encoding ripetuto");
    if (transfers == 1) {
        if (!sameWord(transfer, "chunked")) {
            return refuse(501, "Transfer-Encoding non supportato: " + std::string(transfer));
        }
        phase_ = Phase::ChunkSize;
        lineStart_ = seen_;
        awaitsContinue_ = expectsContinue;
        return state_;
    }
    if (lengths == 1) {
        std::size_t size = 0;
        for (const char c : length) {
            if (c < '0' || c > '9') return refuse(400, "Content-Length non valido: " + std::string(length));
            if (size <= kMaxBody) size = size * 10 + static_cast<std::size_t>(c - '0');
        }
        if (length.empty()) return refuse(400, "Content-Length non valido: ");
        if (size > kMaxBody) return refuse(413, kBodyTooLarge);
        phase_ = Phase::Length;
        bodyLength_ = size;
        awaitsContinue_ = expectsContinue && size > 0;
        if (size > 0) return state_;
    }
    // No body: a request without a length has none.
    phase_ = Phase::Done;
    requestLength_ = headLength_;
    return state_ = State::Complete;
}

}  // namespace web
