// Makes the texts of a grid axis in cells and, where they share a length,
// joins them.
#include "text/axis_texts.hpp"

#include <cstring>

#include "text/number_text.hpp"

bool fixedCell(TextCell& cell, double value, std::string_view suffix) {
    char text[kMaxFixedLength + 16];
    char* end = writeFixed6(text, value);
    if (static_cast<std::size_t>(end - text) + suffix.size() > TextCell::kCapacity) return false;
    std::memcpy(end, suffix.data(), suffix.size());
    return cell.assign(std::string_view(text, static_cast<std::size_t>(end - text) + suffix.size()));
}

bool AxisTexts::build(const GridAxis& axis, std::string_view suffix) {
    sharedLength_ = 0;
    const auto count = static_cast<std::size_t>(axis.size());
    if (!texts_.allocate(count)) return false;
    bool shared = true;
    for (std::size_t j = 0; j < count; ++j) {
        if (!fixedCell(texts_[j], axis.values()[j], suffix)) return false;
        shared = shared && texts_[j].size() == texts_[0].size();
    }
    // Each text is put with a whole cell's store: the last one needs a cell's
    // room past its start.
    if (shared && joined_.allocate(count * texts_[0].size() + TextCell::kCapacity + 1)) {
        sharedLength_ = texts_[0].size();
        for (std::size_t j = 0; j < count; ++j) texts_[j].put(joined_.get() + j * sharedLength_);
    }
    return true;
}
