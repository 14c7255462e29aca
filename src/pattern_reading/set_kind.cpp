// The grid test on the points of a set, in one pass: each column against
// the first, each value against its neighbour.
#include "pattern_reading/set_kind.hpp"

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
