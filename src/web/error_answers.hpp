#pragma once
// The server's own answers where no call of the interface answers: the
// security headers every answer carries, its words for the HTTP library's
// refusals, the page at the address without its token, and the bytes of a
// refusal written before the library has read the request.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/api.hpp"

namespace web {

// The headers every answer carries, each once: name and value.
const std::vector<std::pair<std::string_view, std::string_view>>& securityHeaders();

// The server's words for a refusal the HTTP library made itself: 400 for a
// request line it cannot read, 416 for a Range it cannot read, and otherwise
// no resource at method and path.
Answer libraryRefusal(int status, const std::string& method, const std::string& path);

// The HTML page, in Italian, answered at the page's address without its
// token: it asks for the address the program printed.
Answer addressPage(int port);

// The whole HTTP/1.1 answer of a refusal made before the library has read the
// request: the message as JSON, the security headers and Connection: close.
// REQUIRES: status is one of 400, 408, 413, 414, 415, 431, 501.
std::string refusalBytes(int status, const std::string& message);

}  // namespace web
