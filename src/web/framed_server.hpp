#pragma once
// cpp-httplib's server with each request read whole, within its bounds and its
// deadline, before the library parses a byte of it, on a thread of its
// connection's own: no client can make the server hold more than one bounded
// request, nor keep a worker from the requests of other connections.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <semaphore>

namespace web {

// A request's head and body arrive within this time of its first byte.
inline constexpr std::chrono::seconds kRequestDeadline{10};

// Requests answered at once; a connection waits for its request's bytes on
// its own thread and takes a worker only once the request is whole, so that
// idle or slow connections, however many, hold none.
inline constexpr std::ptrdiff_t kWorkers = 64;

// Connections served at once; the one past them waits in the kernel's queue
// until one ends, at the latest after its deadline.
inline constexpr std::size_t kMaxConnections = 4096;

class FramedServer : public httplib::Server {
public:
    FramedServer();

    // Lets the kernel hold up to SOMAXCONN connections not yet accepted, not
    // the library's 5, so that a burst of them does not leave a client's
    // handshake to be sent again a second later. REQUIRES: bound to a port.
    void queueConnections();

private:
    // Serves the connection's requests one by one, each framed first by a
    // RequestFramer; a refusal or a missed deadline is answered here, in the
    // server's words, and ends the connection.
    bool process_and_close_socket(socket_t sock) override;

    std::counting_semaphore<kWorkers> workers_{kWorkers};
};

}  // namespace web
