#pragma once
// The SNNS pattern file (V1.4, two inputs) as the program writes it.

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Reads the whole file into set, or leaves the scanner failed. The kind of
// set comes from its points (set_kind.hpp).
// REQUIRES: the scanner is at the start of the file; fileBytes as for
// readPatternCounts.
void readSnnsPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);
