#pragma once
// Serves the command line as a front end beside the dialogue: it answers with
// the help, the version, a usage error, or a scripted run. main.cpp starts the
// dialogue itself when the request is for it.

#include <iosfwd>
#include <string>

#include "command_line/request.hpp"
#include "common/exit_status.hpp"

// Returns what --help prints: the usage, the options from poligoniOptions()
// and the exit statuses.
std::string helpText();

// Returns what --version prints: the name, the project's version and the
// licence.
std::string versionText();

// Prints the help or the version on out and returns Done; prints a usage
// error and the hint to --help on err and returns Usage; or makes the
// scripted run and returns how it ended.
// REQUIRES: request.kind != RequestKind::Dialogue.
ExitStatus runCommandLine(const Request& request, std::ostream& out, std::ostream& err);
