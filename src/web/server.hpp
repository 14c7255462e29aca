#pragma once
// poligoni-web's HTTP server: bound to 127.0.0.1, every request through the
// guard, the built-in page and the JSON interface, until a signal ends it.

#include <ostream>
#include <string>

namespace web {

struct ServerOptions {
    int port = -1;  // -1: the first free one of 8642 to 8652; 0: any free one
};

inline constexpr int kFirstPort = 8642;
inline constexpr int kLastPort = 8652;

// Serves in the current directory, printing the address on out once it
// listens; a message on err when it cannot. Returns the exit status: 1 when no
// port could be had, 128 + the signal that ended it (SIGINT, SIGTERM, SIGHUP).
// REQUIRES: called once, before any other thread is started.
int serve(const ServerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace web
