#pragma once
// Whether points read from an SNNS file, which does not say, are a training
// grid or a test set.

#include "pattern_reading/pattern_set.hpp"

// Training when the points are a grid of nx by ny points (both at least 2) in
// the order the training set is written: X outer from 0, Y inner from 0, the
// same Y values in every column, both rising. Test points, drawn at random,
// never are.
SetKind kindOfPoints(const PatternSet& set);
