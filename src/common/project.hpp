#pragma once
// Tells what the programs say of themselves: the project's version, given once
// in the build, and the licence lines that follow it in --version.

#include <string>
#include <string_view>

// Returns the version, as "0.1.0".
const char* projectVersion();

// Returns the licence and warranty lines, each ending in a newline.
const char* licenceText();

// Returns what --version prints for program: its name and the project's
// version on one line ("poligoni 0.1.0"), then the licence's lines.
std::string versionTextOf(std::string_view program);
