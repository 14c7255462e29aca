#pragma once
// How the dialogue tells the user that a pattern file is not on disk, before
// it asks for the name again.

#include "files/write_outcome.hpp"

// Prints why the file is not on disk; the caller then asks for a name again.
void reportWriteFailure(const WriteOutcome& outcome);
