#pragma once
// Reads poligoni-web's own command line (--port N, --dir DIR, --help,
// --version) and lays out its help.

#include <string>
#include <vector>

#include "web/server.hpp"

namespace web {

struct WebOptions {
    enum class Kind { Serve, Help, Version, UsageError };
    Kind kind = Kind::Serve;
    ServerOptions server;
    std::string directory = ".";
    std::string error;  // for a usage error, one line
};

// "--port N" (0 to 65535) and "--dir DIR", each also as --name=value and at
// most once; --help or -h and --version or -V as soon as met.
WebOptions readWebOptions(const std::vector<std::string>& arguments);

// The help text, ending in a newline.
std::string webHelpText();

}  // namespace web
