#pragma once
// cpp-httplib's server with each request read whole, within its bounds and its
// deadline, before the library parses a byte of it: no client can make the
// server hold more than one bounded request, or a worker for longer than the
// deadline.

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace web {

// A request's head and body arrive within this time of its first byte.
inline constexpr std::chrono::seconds kRequestDeadline{10};

// Enough workers that connections held open by slow clients, each for at
// most kRequestDeadline, leave some for the page's own requests.
inline constexpr std::size_t kWorkers = 64;

class FramedServer : public httplib::Server {
public:
    FramedServer();

private:
    // Serves the connection's requests one by one, each framed first by a
    // RequestFramer; a refusal or a missed deadline is answered here, in the
    // server's words, and ends the connection.
    bool process_and_close_socket(socket_t sock) override;
};

}  // namespace web
