/*
 * Walks a grid axis once, storing each value with its finished text. When all texts share a
 * length, they are also laid end to end for bulk copying.
 */
#include "patterns/grid_axis.hpp"

#include "patterns/fixed_format.hpp"
#include "patterns/training_grid.hpp"

bool fixedCell(TextCell& cell, double value, std::string_view suffix) {
    char text[kMaxFixedLength + 16];
    char* end = writeFixed6(text, value);
    if (static_cast<std::size_t>(end - text) + suffix.size() > TextCell::kCapacity) return false;
    std::memcpy(end, suffix.data(), suffix.size());
    return cell.assign(std::string_view(text, static_cast<std::size_t>(end - text) + suffix.size()));
}

bool GridAxis::build(int n, std::string_view suffix) {
    // Cleared first, so a failed build leaves size() at 0.
    n_ = 0;
    sharedLength_ = 0;
    if (n < 2 || n > kMaxTabled) return false;
    const auto count = static_cast<std::size_t>(n);
    if (!values_.allocate(count) || !texts_.allocate(count)) return false;
    const long double step = gridStep(n);
    double value = 0.0;
    bool shared = true;
    for (int j = 0; j < n; ++j) {
        values_[j] = value;
        if (!fixedCell(texts_[j], value, suffix)) return false;
        shared = shared && texts_[j].size() == texts_[0].size();
        value = nextGridValue(value, step);
    }
    if (shared && joined_.allocate(count * texts_[0].size() + TextCell::kCapacity + 1)) {
        sharedLength_ = texts_[0].size();
        // put() may store more than the text's length, so ascending order matters: each text
        // overwrites its predecessor's surplus, and the extra capacity absorbs the last one's.
        for (int j = 0; j < n; ++j) texts_[j].put(joined_.get() + j * sharedLength_);
    }
    n_ = n;
    return true;
}
