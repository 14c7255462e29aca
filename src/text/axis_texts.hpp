#pragma once
// Makes texts once so that they can be put many times: a cell of up to 15
// characters is copied with one fixed-size store, and the "%lf" texts of one
// grid axis's values, each followed by the blanks that come after it in the
// file, are made once per file so that no value of a long axis is formatted
// twice.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/allocation.hpp"
#include "sets/grid_axis.hpp"

struct TextCell {
    static constexpr std::size_t kCapacity = 15;
    char bytes[16];

    // Returns the cell of a constant text, cut to kCapacity characters.
    static constexpr TextCell of(std::string_view text) {
        TextCell cell{};
        const std::size_t length = text.size() < kCapacity ? text.size() : kCapacity;
        for (std::size_t i = 0; i < length; ++i) cell.bytes[i] = text[i];
        cell.bytes[15] = static_cast<char>(length);
        return cell;
    }

    // Returns false when the text does not fit.
    bool assign(std::string_view text) {
        if (text.size() > kCapacity) return false;
        std::memset(bytes, 0, sizeof bytes);
        std::memcpy(bytes, text.data(), text.size());
        bytes[15] = static_cast<char>(text.size());
        return true;
    }
    std::size_t size() const { return static_cast<unsigned char>(bytes[15]); }

    // Stores the whole cell at out and returns the end of its text.
    // REQUIRES: 16 bytes of room at out.
    char* put(char* out) const {
        std::memcpy(out, bytes, sizeof bytes);
        return out + size();
    }
};

class AxisTexts {
public:
    // Returns false when memory is short or a text does not fit a cell; the
    // texts are then unusable.
    // REQUIRES: axis is built.
    bool build(const GridAxis& axis, std::string_view suffix);

    const TextCell& text(int j) const { return texts_[static_cast<std::size_t>(j)]; }

    // Returns the length shared by every text, or 0 when they differ; with a
    // shared length the texts also stand one after the other in joined().
    std::size_t sharedLength() const { return sharedLength_; }
    const char* joined() const { return joined_.get(); }

private:
    std::size_t sharedLength_ = 0;
    Scratch<TextCell> texts_;
    Scratch<char> joined_;
};

// Makes the cell of "%lf" of value followed by suffix; returns false when it
// does not fit.
bool fixedCell(TextCell& cell, double value, std::string_view suffix);
