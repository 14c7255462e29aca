#pragma once
// Pattern files written by the program's own writers, through the entry
// point every front end uses: both formats of a training grid or of a test
// set of given points, for tests that read them back or draw them.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sets/pattern_sets.hpp"
#include "support/test_polygons.hpp"
#include "writers/set_files.hpp"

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
    std::optional<TrainingSet> set = makeTrainingSet(nx, ny);
    if (!set) throw std::runtime_error("no memory for the training set");
    for (FileKind kind : kinds) {
        if (!writeTrainingFile(kind, base, polygons.head(), polygons.count(), *set).written()) {
            throw std::runtime_error("cannot write " + base + extensionOf(kind));
        }
    }
    Points points{std::vector<double>(set->size), std::vector<double>(set->size)};
    GridCursor(nx, ny).take(set->size, points.xs.data(), points.ys.data());
    return points;
}

// base.pat and base.m (or the kinds given) of a test set holding the given
// points.
// REQUIRES: at least one point, as many X values as Y values.
inline void writeTestPoints(const std::string& base, const TestPolygons& polygons, const Points& points,
                            const std::vector<FileKind>& kinds = kSnnsAndMatlab) {
    const int n = static_cast<int>(points.xs.size());
    std::optional<TestSet> set = makeTestSet(n, 2, 0.5);  // testSetSize gives n * 2 * 0.5 = n
    if (!set || set->size != n) throw std::runtime_error("no test set of " + std::to_string(n) + " points");
    for (int i = 0; i < n; ++i) {
        set->xs[i] = points.xs[i];
        set->ys[i] = points.ys[i];
    }
    for (FileKind kind : kinds) {
        if (!writeTestFile(kind, base, polygons.head(), polygons.count(), *set).written()) {
            throw std::runtime_error("cannot write " + base + extensionOf(kind));
        }
    }
}

// n points drawn as the test set draws them, from seed.
inline Points drawnPoints(int n, unsigned seed) {
    std::optional<TestSet> set = makeTestSet(n, 2, 0.5);
    if (!set) throw std::runtime_error("no memory for the test set");
    drawTestPoints(*set, seed);
    return {std::vector<double>(set->xs.get(), set->xs.get() + n),
            std::vector<double>(set->ys.get(), set->ys.get() + n)};
}

}  // namespace pattern_files
