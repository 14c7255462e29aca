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
    n_ = 0;
    if (n < 2 || n > kMaxTabled) return false;
    // Working tables of the writers, outside the program's reported
    // allocations: when they cannot be had the writers take the slow path.
    values_.reset(static_cast<double*>(std::malloc(sizeof(double) * static_cast<std::size_t>(n))));
    texts_.reset(static_cast<TextCell*>(std::malloc(sizeof(TextCell) * static_cast<std::size_t>(n))));
    if (!values_ || !texts_) return false;
    const long double step = gridStep(n);
    double value = 0.0;
    for (int j = 0; j < n; ++j) {
        values_[j] = value;
        if (!fixedCell(texts_[j], value, suffix)) return false;
        value = nextGridValue(value, step);
    }
    n_ = n;
    return true;
}
