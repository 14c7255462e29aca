#pragma once
// The CSV pattern file as the program writes it (table_formats/csv_format.hpp).

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Reads the header and every pattern line into set, which is then a training
// grid or a test set as its points say; on a refusal the scanner has failed.
// REQUIRES: the scanner stands at the file's first byte.
void readCsvPatterns(PatternScanner& scan, PatternSet& set);
