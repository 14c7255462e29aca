#pragma once
// Tells what the programs say of themselves: the project's version, given once
// in the build, and the licence lines that follow it in --version.

// Returns the version, as "0.1.0".
const char* projectVersion();

// Returns the licence and warranty lines, each ending in a newline.
const char* licenceText();
