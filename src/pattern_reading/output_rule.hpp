#pragma once
// The rule every pattern's outputs follow in the program's files: the
// no-polygon output is 1 exactly when every polygon output is 0.

#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"

// Refuses the file, on the scanner's line, when pattern (from 0) breaks it.
bool checkOutputRule(PatternScanner& scan, const PatternSet& set, int pattern);
