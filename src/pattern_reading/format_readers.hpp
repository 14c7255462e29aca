#pragma once
// What the readers of the two formats share with the reader that tells them
// apart: each format's reader, and the header counts and output rule that
// both formats follow (pattern_reader.cpp).

#include <string_view>

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// The SNNS file (snns_reader.cpp): reads the whole file into set, or leaves
// the scanner failed. The kind of set comes from its points (kindOfPoints).
// REQUIRES: the scanner is at the start of the file; fileBytes as for
// readPatternCounts.
void readSnnsPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// The MATLAB script (matlab_reader.cpp), in both variants: the input blocks
// P1, P2, ..., their groups PA1, ... and the input matrix (P for a training
// set, tst.P for a test set), then the target blocks, groups and matrix of
// the same variant; or leaves the scanner failed.
// REQUIRES: as for readSnnsPatterns.
void readMatlabPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// Reads "No. of patterns : N", "No. of input units : 2" and "No. of output
// units : U", each after prefix ("" or "% ") and on its own line, then the
// empty line after them, and makes set's arrays for N patterns of U outputs.
// fileBytes, when not negative, is the size of the whole file: a file too
// short for the patterns it announces is refused here, before any room is
// taken for them, so that the room never outgrows the file.
bool readPatternCounts(PatternScanner& scan, std::string_view prefix, long long fileBytes, PatternSet& set);

// The rule every pattern's outputs follow: the no-polygon output is 1
// exactly when every polygon output is 0. Refuses the file, on the scanner's
// line, when pattern (from 0) breaks it.
bool checkOutputRule(PatternScanner& scan, const PatternSet& set, int pattern);
