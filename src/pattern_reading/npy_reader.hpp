#pragma once
// The NumPy array file as the program writes it
// (table_formats/npy_format.hpp): any other array is refused.

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Reads the header and every row into set, which is then a training grid or
// a test set as its points say; on a refusal the scanner has failed.
// fileBytes, when not negative, is the size of the whole file, which must be
// that of the rows the header announces.
// REQUIRES: the scanner stands at the file's first byte.
void readNpyPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set);
