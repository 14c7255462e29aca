#pragma once
// The command line as a front end beside the dialogue: the help, the version,
// a usage error, or a scripted run. main.cpp starts the dialogue itself when
// the request is for it.

#include <iosfwd>

#include "command_line/request.hpp"

// A command line that cannot be carried out as given.
inline constexpr int kExitUsage = 2;

// Prints the help or the version on out and returns 0; prints a usage error
// and the hint to --help on err and returns kExitUsage; or makes the scripted
// run and returns its status.
// REQUIRES: request.kind != RequestKind::Dialogue.
int runCommandLine(const Request& request, std::ostream& out, std::ostream& err);
