// Finds the label of a pattern from its polygon outputs, and the kind of set
// its points make.
#include "pattern_reading/pattern_set.hpp"

// Returns the first polygon that contains the pattern, unless a second one does
// too.
PatternLabel labelOf(const PatternSet& set, int pattern) {
    const unsigned char* outputs = set.outputsOf(pattern);
    PatternLabel label{Inside::NoPolygon, 0};
    for (int p = 0; p < set.polygons(); ++p) {
        if (outputs[p] == 0) continue;
        if (label.inside != Inside::NoPolygon) return {Inside::SeveralPolygons, 0};
        label = {Inside::OnePolygon, p + 1};
    }
    return label;
}

// Tests for a grid in one pass: each column against the first, each value
// against its neighbour.
SetKind kindOfPoints(const PatternSet& set) {
    const double* xs = set.xs.get();
    const double* ys = set.ys.get();
    const int n = set.size;
    if (n < 4 || xs[0] != 0 || ys[0] != 0) return SetKind::Test;
    int ny = 1;
    while (ny < n && xs[ny] == xs[0]) ++ny;
    if (ny < 2 || n % ny != 0 || n / ny < 2) return SetKind::Test;
    for (int i = 0; i < n; ++i) {
        const int column = i / ny;
        const int row = i % ny;
        if (xs[i] != xs[column * ny]) return SetKind::Test;
        if (ys[i] != ys[row]) return SetKind::Test;
        if (row > 0 && !(ys[i] > ys[i - 1])) return SetKind::Test;
        if (row == 0 && column > 0 && !(xs[i] > xs[i - ny])) return SetKind::Test;
    }
    return SetKind::Training;
}
