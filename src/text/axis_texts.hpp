#pragma once
// The "%lf" texts of one grid axis's values, each followed by the blanks that
// come after it in the file, made once per file so that no value of a long
// axis is formatted twice.

#include <cstddef>
#include <string_view>

#include "common/allocation.hpp"
#include "sets/grid_axis.hpp"
#include "text/text_cell.hpp"

class AxisTexts {
public:
    // False when memory is short or a text does not fit a cell; the texts are
    // then unusable.
    // REQUIRES: axis is built.
    bool build(const GridAxis& axis, std::string_view suffix);

    const TextCell& text(int j) const { return texts_[static_cast<std::size_t>(j)]; }

    // The length shared by every text, or 0 when they differ; with a shared
    // length the texts also stand one after the other in joined().
    std::size_t sharedLength() const { return sharedLength_; }
    const char* joined() const { return joined_.get(); }

private:
    std::size_t sharedLength_ = 0;
    Scratch<TextCell> texts_;
    Scratch<char> joined_;
};

// The cell of "%lf" of value followed by suffix; false when it does not fit.
bool fixedCell(TextCell& cell, double value, std::string_view suffix);
