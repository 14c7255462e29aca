#pragma once
// How a front end tells the user that a pattern file is not on disk: the
// dialogue then asks for the name again, the command line ends.

#include "files/write_outcome.hpp"

// Prints why the file is not on disk, through the console.
void reportWriteFailure(const WriteOutcome& outcome);
