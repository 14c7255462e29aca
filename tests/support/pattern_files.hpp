#pragma once
// Pattern files written by the program's own writers, through the entry
// point every front end uses: both formats of a training grid or of a test
// set of given points, for tests that read them back or draw them.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "support/test_polygons.hpp"

namespace pattern_files {

// The points a set of files holds, in writing order.
struct Points {
    std::vector<double> xs;
    std::vector<double> ys;
};

// The kinds written unless others are asked for.
inline const std::vector<FileKind> kSnnsAndMatlab = {FileKind::Snns, FileKind::Matlab};

// base.pat and base.m (or the kinds given) of the nx by ny grid; gives the
// grid's points.
inline Points writeGrid(const std::string& base, const TestPolygons& polygons, int nx, int ny,
                        const std::vector<FileKind>& kinds = kSnnsAndMatlab) {
    const TrainingSet set = makeTrainingSet(nx, ny);
    for (FileKind kind : kinds) {
        if (!writeSetFile(kind, base, polygons.view(), set).written()) {
            throw std::runtime_error("cannot write " + fileNameOf(kind, base));
        }
    }
    Points points{std::vector<double>(set.size), std::vector<double>(set.size)};
    GridCursor(nx, ny).take(set.size, points.xs.data(), points.ys.data());
    return points;
}

// base.pat and base.m (or the kinds given) of a test set holding the given
// points.
// REQUIRES: at least one point, as many X values as Y values.
inline void writeTestPoints(const std::string& base, const TestPolygons& polygons, const Points& points,
                            const std::vector<FileKind>& kinds = kSnnsAndMatlab) {
    const TestSet set{static_cast<int>(points.xs.size()), DrawnPoints::given(points.xs.data(), points.ys.data())};
    for (FileKind kind : kinds) {
        if (!writeSetFile(kind, base, polygons.view(), set).written()) {
            throw std::runtime_error("cannot write " + fileNameOf(kind, base));
        }
    }
}

// n points drawn as the test set draws them, from seed.
inline Points drawnPoints(int n, unsigned seed) {
    const TestSet set = makeTestSet(n, 2, 0.5, seed);  // testSetSize gives n * 2 * 0.5 = n
    Points points{std::vector<double>(n), std::vector<double>(n)};
    DrawnStream stream(set.points, 0);
    for (int start = 0; start < n; start += DrawnStream::kMostPoints) {
        const int count = std::min(DrawnStream::kMostPoints, n - start);
        stream.take(count, points.xs.data() + start, points.ys.data() + start);
    }
    return points;
}

}  // namespace pattern_files
