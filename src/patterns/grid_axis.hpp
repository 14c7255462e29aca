#pragma once
// One axis of the training grid walked once per file: its values, for finding
// the membership runs of a column, and their "%lf" texts with the blanks that
// follow them, so that no Y value is formatted twice.

#include <cstddef>
#include <string_view>

#include "patterns/scratch.hpp"
#include "patterns/text_cell.hpp"

class GridAxis {
public:
    // Axes longer than this are not tabled (the writers then walk the grid
    // point by point): 24 bytes per value, and as many again for the joined
    // texts.
    static constexpr int kMaxTabled = 1 << 20;

    // False when the axis is too long, memory is short, or a text does not fit
    // a cell; the axis is then unusable.
    bool build(int n, std::string_view suffix);

    int size() const { return n_; }
    const double* values() const { return values_.get(); }
    const TextCell& text(int j) const { return texts_[j]; }

    // The length shared by every text, or 0 when they differ; with a shared
    // length the texts also stand one after the other in joined().
    std::size_t sharedLength() const { return sharedLength_; }
    const char* joined() const { return joined_.get(); }

private:
    int n_ = 0;
    std::size_t sharedLength_ = 0;
    Scratch<double> values_;
    Scratch<TextCell> texts_;
    Scratch<char> joined_;
};

// The cell of "%lf" of value followed by suffix; false when it does not fit.
bool fixedCell(TextCell& cell, double value, std::string_view suffix);
