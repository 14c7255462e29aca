#pragma once
// The checks every request passes before it is handled, as local servers that
// hold a user's files make them: the Host of this server, the session's token
// on the interface, JSON posted only from the server's own page.

#include <optional>
#include <string>

namespace web {

// The session's secret: 32 bytes from the system's random source, as 64
// lowercase hexadecimal digits. Empty when the source cannot be read.
std::string newToken();

// True when given equals token; the time taken depends only on their lengths.
bool sameToken(const std::string& given, const std::string& token);

// What the guard needs to know of a request.
struct RequestFacts {
    std::string method;       // "GET", "POST", ...
    std::string path;         // without the query
    std::string host;         // the Host header, empty when missing
    std::string origin;       // the Origin header; hasOrigin false when missing
    bool hasOrigin = false;
    std::string token;        // the X-Poligoni-Token header, or for "/" the query's token
    std::string contentType;  // the Content-Type header
};

struct Refusal {
    int status;            // 403, 405 or 415
    std::string message;   // Italian, one line
    bool forPage = false;  // the page asked for without its token: answered by a page
};

// Empty when the request may go on. The Host must be 127.0.0.1:PORT,
// localhost:PORT or [::1]:PORT; the page and every /api/ path need the token;
// the page without it is answered by a page that asks for the address printed;
// a POST needs Content-Type application/json and an Origin, when it has one,
// of this server; any method other than GET and POST is refused.
std::optional<Refusal> refusalOf(const RequestFacts& request, int port, const std::string& token);

}  // namespace web
