#pragma once
// Declares a pattern set as read back from one of the program's pattern files:
// its points with their outputs, where each lies, and which kind of set it is.

#include <cstddef>

#include "common/allocation.hpp"
#include "sets/pattern_sets.hpp"

// A file holds either a training grid or a test set.

struct PatternSet {
    SetKind kind = SetKind::Training;
    int size = 0;         // patterns
    int outputUnits = 0;  // one per polygon, then the no-polygon output
    allocation::Array<double> xs;
    allocation::Array<double> ys;
    allocation::Array<unsigned char> outputs;  // size rows of outputUnits values, each 0 or 1

    int polygons() const { return outputUnits - 1; }
    const unsigned char* outputsOf(int pattern) const {
        return outputs.get() + static_cast<std::size_t>(pattern) * static_cast<std::size_t>(outputUnits);
    }
};

// Where a pattern lies, as its outputs say.
enum class Inside { NoPolygon, OnePolygon, SeveralPolygons };
struct PatternLabel {
    Inside inside;
    int polygon;  // from 1, for OnePolygon; else 0
};
// Returns where pattern lies by its polygon outputs: in no polygon, in one
// (named from 1) or in several.
// REQUIRES: 0 <= pattern < set.size.
PatternLabel labelOf(const PatternSet& set, int pattern);

// Tells whether points read from an SNNS file, which does not say, are a
// training grid or a test set: Training when the points are a grid of nx by ny
// points (both at least 2) in the order the training set is written, X outer
// from 0, Y inner from 0, the same Y values in every column, both rising. Test
// points, drawn at random, never are.
SetKind kindOfPoints(const PatternSet& set);
