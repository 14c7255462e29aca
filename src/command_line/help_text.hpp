#pragma once
// What --help and --version print: the usage, the options from the option
// table and the exit statuses; the name, the version and the licence.

#include <string>

std::string helpText();
std::string versionText();

// The line a usage error ends with, pointing to --help.
std::string helpHint();
