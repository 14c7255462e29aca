#pragma once
// The svmlight pattern file as the program writes it
// (table_formats/svmlight_format.hpp).

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Whether the text at the start of a file is an svmlight line's opening:
// labels, digits and commas, then " 1:".
bool looksLikeSvmlight(std::string_view opening);

// Reads every line into set. The file does not say how many polygons there
// are: the largest label is the no-polygon output when it always stands
// alone (and is not 1), else a polygon's, and then no point lies outside
// every polygon. On a refusal the scanner has failed.
// REQUIRES: the scanner stands at the file's first byte.
void readSvmlightPatterns(PatternScanner& scan, PatternSet& set);
