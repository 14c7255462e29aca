#pragma once
// Declares each format's reader, which the table of formats holds in its rows,
// and the steps the readers share (reading_steps.cpp).

#include <string_view>

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// The shared steps are the header counts, the output rule and the growing
// room.

// Reads the SNNS file (snns_reader.cpp): the whole file into set, or leaves the
// scanner failed. The kind of set comes from its points (kindOfPoints).
// REQUIRES: the scanner is at the start of the file; fileBytes as for
// readPatternCounts.
void readSnnsPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// Reads the MATLAB script (matlab_reader.cpp), in both variants: the input
// blocks P1, P2, ..., their groups PA1, ... and the input matrix (P for a
// training set, tst.P for a test set), then the target blocks, groups and
// matrix of the same variant; or leaves the scanner failed.
// REQUIRES: as for readSnnsPatterns.
void readMatlabPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// Reads "No. of patterns : N", "No. of input units : 2" and "No. of output
// units : U", each after prefix ("" or "% ") and on its own line, then the
// empty line after them, and makes set's arrays for N patterns of U outputs.
// fileBytes, when not negative, is the size of the whole file: a file too
// short for the patterns it announces is refused here, before any room is
// taken for them, so that the room never outgrows the file. Returns false,
// with the file refused, when anything else stands there.
bool readPatternCounts(PatternScanner& scan, std::string_view prefix, long long fileBytes, PatternSet& set);

// Checks the rule every pattern's outputs follow: the no-polygon output is 1
// exactly when every polygon output is 0. Returns false, the file refused on
// the scanner's line, when pattern (from 0) breaks it.
bool checkOutputRule(PatternScanner& scan, const PatternSet& set, int pattern);

// Reads the CSV file (csv_reader.cpp, pattern_format/csv_format.hpp): the
// header and every pattern line into set, which is then a training grid or a
// test set as its points say; on a refusal the scanner has failed.
// REQUIRES: the scanner stands at the file's first byte.
void readCsvPatterns(PatternScanner& scan, PatternSet& set);

// Reads the NumPy array file (npy_reader.cpp, pattern_format/npy_format.hpp)
// and refuses any other array. Reads the header and every row into set;
// fileBytes, when not negative, is the size of the whole file, which must be
// that of the rows the header announces.
// REQUIRES: the scanner stands at the file's first byte.
void readNpyPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// Tells whether the text at the start of a file is an svmlight line's opening:
// labels, digits and commas, then " 1:" (svmlight_reader.cpp).
bool looksLikeSvmlight(std::string_view opening);

// Reads every line of the svmlight file (svmlight_reader.cpp,
// pattern_format/svmlight_format.hpp) into set. The file does not say how many
// polygons there are: the largest label is the no-polygon output when it always
// stands alone (and is not 1), else a polygon's, and then no point lies outside
// every polygon. A label above 10000 is refused, and so are outputs that would
// take more than 64 bytes for each of the file's fileBytes (when not negative;
// else of the fewest bytes its lines can take), beyond 64 MiB. On a refusal the
// scanner has failed.
// REQUIRES: the scanner stands at the file's first byte.
void readSvmlightPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);

// Makes room in set for at least one pattern more than set.size, of
// set.outputUnits outputs each, keeping those read so far, for the files that
// do not announce how many they hold; capacity is the room there is and is
// updated. False when memory runs out.
bool roomForOneMore(PatternSet& set, int& capacity);
