#pragma once
// Hands out the points of a set a block at a time, for the paths that label
// and write a few points at once: test points are drawn, or grid points
// walked, into a buffer of the object's own.

#include <optional>

#include "sets/point_sets.hpp"

class PointBlocks {
public:
    static constexpr int kMaxBlock = 128;
    static_assert(kMaxBlock <= DrawnStream::kMostPoints);

    // Starts at the test points' pattern first.
    PointBlocks(const DrawnPoints& points, long long first) { drawn_.emplace(points, first); }
    explicit PointBlocks(const GridPoints& grid) : cursor_(cursorOf(grid)) {}
    // Starts at the grid's pattern first, walked there from the first.
    PointBlocks(const GridPoints& grid, int first) : PointBlocks(grid) {
        for (int k = 0; k < first; ++k) cursor_->advance();
    }
    PointBlocks(const PointBlocks&) = delete;
    PointBlocks& operator=(const PointBlocks&) = delete;

    // Returns the next count points, valid until the next call; drawn test
    // points come with their codes.
    // REQUIRES: count <= kMaxBlock, and that many points are left in the set.
    PointBlock next(int count) {
        if (cursor_) {
            cursor_->take(count, x_, y_);
            return {x_, y_, count};
        }
        if (!drawn_->take(count, x_, y_, xCodes_, yCodes_)) return {x_, y_, count};
        return {x_, y_, count, xCodes_, yCodes_};
    }

private:
    std::optional<DrawnStream> drawn_;
    std::optional<GridCursor> cursor_;
    double x_[kMaxBlock];
    double y_[kMaxBlock];
    std::uint32_t xCodes_[kMaxBlock];  // the test points' codes
    std::uint32_t yCodes_[kMaxBlock];
};
