#pragma once
// The MATLAB pattern script, in both variants, as the program writes it.

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Reads the whole script into set, or leaves the scanner failed: the input
// blocks P1, P2, ..., their groups PA1, ... and the input matrix (P for a
// training set, tst.P for a test set), then the target blocks, groups and
// matrix of the same variant.
// REQUIRES: the scanner is at the start of the file; fileBytes as for
// readPatternCounts.
void readMatlabPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);
