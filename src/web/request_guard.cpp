// The request guard: the token drawn with getrandom, compared without an
// early exit, and the Host, Origin and content type matched exactly.
#include "web/request_guard.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

namespace web {
namespace {

// Each name is appended piece by piece, clear of GCC 12's false -Wrestrict at -O3.
bool isAllowedHost(const std::string& host, int port) {
    // The comparison is exact, port included: with port 8642, "localhost:8642" passes, while
    // "localhost", "LOCALHOST:8642" and an empty host do not.
    const std::string number = std::to_string(port);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
        std::string allowed(name);
        allowed += ':';
        allowed += number;
        if (host == allowed) return true;
    }
    return false;
}

bool isAllowedOrigin(const std::string& origin, int port) {
    const std::string prefix = "http://";
    return origin.size() > prefix.size() && origin.compare(0, prefix.size(), prefix) == 0 &&
           isAllowedHost(origin.substr(prefix.size()), port);
}

// "application/json", in any case, optionally followed by parameters.
bool isJson(const std::string& contentType) {
    // Without a semicolon find gives npos and substr takes the whole text. "Application/JSON ;
    // charset=utf-8" leaves a trailing space, which the loop below strips.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    for (char& c : type) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return type == "application/json";
}

// Searching backwards from position 0 tests the start alone, so "/api/x" matches and "/x/api/"
// does not.
bool needsToken(const std::string& path) { return path == "/" || path.rfind("/api/", 0) == 0; }

}  // namespace

std::string newToken() {
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from what it has.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        // High four bits first: 0xAF becomes "af".
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

bool sameToken(const std::string& given, const std::string& token) {
    // Without this, an empty given would equal an empty token.
    if (token.empty()) return false;
    // A longer text that begins with the whole token is caught here alone, since the loop stops at
    // the token's length.
    unsigned difference = given.size() == token.size() ? 0 : 1;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        // Or-ing keeps a differing bit set whatever follows.
        difference |= g ^ static_cast<unsigned char>(token[i]);
    }
    return difference == 0;
}

std::optional<Refusal> refusalOf(const RequestFacts& request, int port, const std::string& token) {
    if (!isAllowedHost(request.host, port)) return Refusal{403, "Host non ammesso: " + request.host};
    if (request.method != "GET" && request.method != "POST") {
        return Refusal{405, "metodo non ammesso: " + request.method};
    }
    if (needsToken(request.path) && !sameToken(request.token, token)) {
        // The third value is forPage, true for "/" alone.
        return Refusal{403, "token mancante o errato", request.path == "/"};
    }
    if (request.method == "POST") {
        // A missing Origin passes, but one present and empty is refused.
        if (request.hasOrigin && !isAllowedOrigin(request.origin, port)) {
            return Refusal{403, "Origin non ammessa: " + request.origin};
        }
        if (!isJson(request.contentType)) return Refusal{415, "il corpo deve essere application/json"};
    }
    return std::nullopt;
}

}  // namespace web
