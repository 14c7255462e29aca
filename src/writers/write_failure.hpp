#pragma once
// Tells a front end how to report a pattern file that is not on disk: the
// dialogue then asks for the name again, the command line ends.

#include <string>

#include "files/write_outcome.hpp"

// Returns the dialogue's words for why the file is not on disk: for a file not
// created, or one whose write failed; "" for a file written or memory that
// ran out, which the front ends word themselves. The front ends print it.
std::string writeFailureText(const WriteOutcome& outcome);
