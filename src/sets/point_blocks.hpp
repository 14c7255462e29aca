#pragma once
// The points of a set handed out a block at a time, for the paths that label
// and write a few points at once: views into stored points, or grid points
// walked into a buffer of the object's own.

#include <optional>

#include "sets/point_sets.hpp"

class PointBlocks {
public:
    static constexpr int kMaxBlock = 128;

    explicit PointBlocks(const DrawnPoints& points) : stored_(points) {}
    explicit PointBlocks(const GridPoints& grid) : stored_{nullptr, nullptr}, cursor_(cursorOf(grid)) {}
    // The grid's points from pattern first on, walked there from the first.
    PointBlocks(const GridPoints& grid, int first) : PointBlocks(grid) {
        for (int k = 0; k < first; ++k) cursor_->advance();
    }
    PointBlocks(const PointBlocks&) = delete;
    PointBlocks& operator=(const PointBlocks&) = delete;

    // The next count points, valid until the next call.
    // REQUIRES: count <= kMaxBlock, and that many points are left in the set.
    PointBlock next(int count) {
        if (cursor_) {
            cursor_->take(count, x_, y_);
            return {x_, y_, count};
        }
        const PointBlock block{stored_.x, stored_.y, count};
        stored_.x += count;
        stored_.y += count;
        return block;
    }

private:
    DrawnPoints stored_;
    std::optional<GridCursor> cursor_;
    double x_[kMaxBlock];
    double y_[kMaxBlock];
};
