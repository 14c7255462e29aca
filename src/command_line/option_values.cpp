// Reads the grid, the fraction and the seed from their option values, each
// word taken whole as the dialogue's number words read it, and range-checked.
#include "command_line/option_values.hpp"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "console/number_words.hpp"
#include "sets/pattern_sets.hpp"

namespace {

// Tells whether the word is one integer, sign and digits, and nothing else.
bool isWholeInteger(std::string_view word) { return !word.empty() && integerPrefixLength(word) == word.size(); }

}  // namespace

// Cuts the text at its first x or X and asks that both halves be whole integers, so "3x4x5" is
// refused because its second half is "4x5". The shape is settled before either range.
Checked<GridSize> gridOf(const GivenOption& given) {
    const std::string_view text = given.value;
    const std::size_t cross = text.find_first_of("xX");
    const std::string_view xWord = text.substr(0, cross);
    // Without a cross, npos + 1 would wrap to 0 and substr would give the whole text again, making
    // "50" read as 50x50; an empty yWord fails the check below instead.
    const std::string_view yWord = cross == std::string_view::npos ? std::string_view() : text.substr(cross + 1);
    if (!isWholeInteger(xWord) || !isWholeInteger(yWord)) {
        return {{}, refusedValue(given, "la griglia va data come NXxNY, per esempio 201x100")};
    }
    const std::optional<int> nx = integerPrefix(xWord);
    if (!nx || *nx < kSmallestGridSize || *nx > largestGridX()) {
        return {{}, refusedValue(given, "i punti lungo l'asse X devono essere da 2 a " +
                                            std::to_string(largestGridX()))};
    }
    // Y comes after X because its upper limit depends on an nx already known to be in range.
    const std::optional<int> ny = integerPrefix(yWord);
    if (!ny || *ny < kSmallestGridSize || *ny > largestGridY(*nx)) {
        return {{}, refusedValue(given, "i punti lungo l'asse Y devono essere da 2 a " +
                                            std::to_string(largestGridY(*nx)) + " (con " + std::to_string(*nx) +
                                            " lungo l'asse X)")};
    }
    return {{*nx, *ny}, {}};
}

Checked<double> fractionOf(const GivenOption& given) {
    const std::string_view text = given.value;
    if (text.empty() || decimalPrefixLength(text) != text.size()) {
        return {0, refusedValue(given, "la frazione deve essere un numero decimale, per esempio 0.5")};
    }
    const double fraction = decimalPrefix(text);
    // Written as a negation so that a NaN, which compares false with everything, is refused too; 0
    // is refused and 1 accepted.
    if (!(fraction > 0) || fraction > 1) {
        return {0, refusedValue(given, "la frazione deve essere nell'intervallo (0,1]")};
    }
    return {fraction, {}};
}

Checked<unsigned> seedOf(const GivenOption& given) {
    const std::string_view text = given.value;
    unsigned seed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // The empty test must precede text[0]. A sign or a space fails the digit test, "12a" leaves
    // end short of the text's end, and 4294967296 sets fault where unsigned has 32 bits.
    if (text.empty() || text[0] < '0' || text[0] > '9' || fault != std::errc() || end != text.data() + text.size()) {
        return {0, refusedValue(given, "il seme deve essere un intero da 0 a " +
                                           std::to_string(std::numeric_limits<unsigned>::max()))};
    }
    return {seed, {}};
}
