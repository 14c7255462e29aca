#pragma once
// Polygon lists built straight from vertex coordinates, for tests of the edge
// lines and everything built on them. The vertices go into their rings as
// given: no admission checks run, so a test may also build rings the readers
// would refuse.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/allocation.hpp"
#include "polygons/edge_lines.hpp"
#include "polygons/polygon.hpp"

using PolygonCorners = std::vector<std::pair<double, double>>;

class TestPolygons {
public:
    explicit TestPolygons(std::initializer_list<PolygonCorners> polygons)
        : TestPolygons(std::vector<PolygonCorners>(polygons)) {}
    explicit TestPolygons(const std::vector<PolygonCorners>& polygons) {
        Poligono* last = nullptr;
        for (const PolygonCorners& corners : polygons) {
            auto* polygon = allocation::zeroedRecord<Poligono>();
            if (polygon == nullptr) throw std::bad_alloc();
            (last == nullptr ? head_ : last->next) = polygon;
            last = polygon;
            ++count_;
            Vertice* previous = nullptr;
            for (const auto& [x, y] : corners) {
                auto* vertex = allocation::zeroedRecord<Vertice>();
                if (vertex == nullptr) throw std::bad_alloc();
                vertex->x = x;
                vertex->y = y;
                (previous == nullptr ? polygon->vertici : previous->next) = vertex;
                previous = vertex;
                ++polygon->nVertici;
            }
            previous->next = polygon->vertici;
        }
    }
    ~TestPolygons() { LiberaPoligoni(head_); }
    TestPolygons(const TestPolygons&) = delete;
    TestPolygons& operator=(const TestPolygons&) = delete;

    // Gives every polygon its edge lines; throws when that fails.
    TestPolygons& withLines() {
        if (Rette(head_) != 0) throw std::runtime_error("Rette failed");
        return *this;
    }

    Poligono* head() const { return head_; }
    int count() const { return count_; }
    PolygonView view() const { return {head_, count_}; }
    Poligono* at(int index) const {
        Poligono* polygon = head_;
        for (int i = 0; i < index; ++i) polygon = polygon->next;
        return polygon;
    }

    static std::vector<Retta> lines(const Poligono* polygon) {
        std::vector<Retta> result;
        for (const Retta* line = polygon->rette; line != nullptr; line = line->next) result.push_back(*line);
        return result;
    }

private:
    Poligono* head_ = nullptr;
    int count_ = 0;
};

// The polygons the tests keep coming back to.
namespace shapes {
inline const PolygonCorners kTriangle{{0.1, 0.1}, {0.9, 0.1}, {0.5, 0.8}};
inline const PolygonCorners kTriangleReversed{{0.1, 0.1}, {0.5, 0.8}, {0.9, 0.1}};
inline const PolygonCorners kUnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
inline const PolygonCorners kUnitSquareReversed{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
inline const PolygonCorners kLowerLeftSquare{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
inline const PolygonCorners kCentreSquare{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
// The centre square with its ring reversed: the same points, other sides.
inline const PolygonCorners kCentreSquareReversed{{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};

// Three polygons that overlap one another, as the benchmarks draw them.
inline const PolygonCorners kOverlappingTriangle{{0.05, 0.1}, {0.7, 0.2}, {0.3, 0.85}};
inline const PolygonCorners kOverlappingQuadrilateral{{0.3, 0.3}, {0.95, 0.35}, {0.85, 0.9}, {0.25, 0.75}};
inline const PolygonCorners kOverlappingHexagon{{0.5, 0.05}, {0.8, 0.2}, {0.8, 0.6},
                                                {0.5, 0.75}, {0.2, 0.6}, {0.2, 0.2}};
inline const std::vector<PolygonCorners> kThreeOverlapping{kOverlappingTriangle, kOverlappingQuadrilateral,
                                                           kOverlappingHexagon};

// n small triangles along the diagonal, each touching the next.
inline std::vector<PolygonCorners> manyTriangles(int n) {
    std::vector<PolygonCorners> polygons;
    for (int i = 0; i < n; ++i) {
        const double a = static_cast<double>(i) / n;
        const double b = static_cast<double>(i + 1) / n;
        polygons.push_back({{a, a}, {b, a}, {b, b}});
    }
    return polygons;
}
}  // namespace shapes

// Runs write once, then again with each working allocation it made refused in
// turn: whatever fast path is left out, write's own checks must hold.
inline void withEachWorkingAllocationRefused(const std::string& context, const std::function<void()>& write) {
    const long before = allocation::workingCalls();
    write();
    const long calls = allocation::workingCalls() - before;
    for (long failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE(context + ", working allocation " + std::to_string(failing) + " of " + std::to_string(calls));
        allocation::failWorkingOnCall(failing);
        write();
        allocation::failWorkingOnCall(0);
    }
}
