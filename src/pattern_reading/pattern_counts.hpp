#pragma once
// The three counts that open both kinds of pattern file, and the set's arrays
// made for them.

#include <string_view>

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Reads "No. of patterns : N", "No. of input units : 2" and "No. of output
// units : U", each after prefix ("" or "% ") and on its own line, then the
// empty line after them, and makes set's arrays for N patterns of U outputs.
// fileBytes, when not negative, is the size of the whole file: a file too
// short for the patterns it announces is refused here, before any room is
// taken for them, so that the room never outgrows the file.
bool readPatternCounts(PatternScanner& scan, std::string_view prefix, long long fileBytes, PatternSet& set);
