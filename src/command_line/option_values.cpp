// Each option's value read and range-checked, with the number words of the
// dialogue and the limits of the sets.
#include "command_line/option_values.hpp"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "console/number_words.hpp"
#include "sets/pattern_sets.hpp"

namespace {

std::string refusal(const GivenOption& given, const std::string& why) {
    return given.spelling + " '" + given.value + "': " + why;
}

// The word is one integer, sign and digits, and nothing else.
bool isWholeInteger(std::string_view word) { return !word.empty() && integerPrefixLength(word) == word.size(); }

bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i]) return false;
    }
    return true;
}

}  // namespace

Checked<GridSize> gridOf(const GivenOption& given) {
    const std::string_view text = given.value;
    const std::size_t cross = text.find_first_of("xX");
    const std::string_view xWord = text.substr(0, cross);
    const std::string_view yWord = cross == std::string_view::npos ? std::string_view() : text.substr(cross + 1);
    if (!isWholeInteger(xWord) || !isWholeInteger(yWord)) {
        return {{}, refusal(given, "la griglia va data come NXxNY, per esempio 201x100")};
    }
    const std::optional<int> nx = integerPrefix(xWord);
    if (!nx || *nx < kSmallestGridSize || *nx > largestGridX()) {
        return {{}, refusal(given, "i punti lungo l'asse X devono essere da 2 a " + std::to_string(largestGridX()))};
    }
    const std::optional<int> ny = integerPrefix(yWord);
    if (!ny || *ny < kSmallestGridSize || *ny > largestGridY(*nx)) {
        return {{}, refusal(given, "i punti lungo l'asse Y devono essere da 2 a " + std::to_string(largestGridY(*nx)) +
                                       " (con " + std::to_string(*nx) + " lungo l'asse X)")};
    }
    return {{*nx, *ny}, {}};
}

Checked<char> formatOf(const GivenOption& given) {
    const std::string_view text = given.value;
    if (text.size() == 1 && std::string_view("sSmMeE").find(text[0]) != std::string_view::npos) return {text[0], {}};
    if (equalIgnoringCase(text, "snns")) return {'s', {}};
    if (equalIgnoringCase(text, "matlab")) return {'m', {}};
    if (equalIgnoringCase(text, "both")) return {'e', {}};
    return {'\0', refusal(given, "il formato deve essere snns, matlab o both (oppure s, m, e)")};
}

Checked<double> fractionOf(const GivenOption& given) {
    const std::string_view text = given.value;
    if (text.empty() || decimalPrefixLength(text) != text.size()) {
        return {0, refusal(given, "la frazione deve essere un numero decimale, per esempio 0.5")};
    }
    const double fraction = decimalPrefix(text);
    if (!(fraction > 0) || fraction > 1) return {0, refusal(given, "la frazione deve essere nell'intervallo (0,1]")};
    return {fraction, {}};
}

Checked<unsigned> seedOf(const GivenOption& given) {
    const std::string_view text = given.value;
    unsigned seed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || text[0] < '0' || text[0] > '9' || fault != std::errc() || end != text.data() + text.size()) {
        return {0, refusal(given, "il seme deve essere un intero da 0 a " +
                                       std::to_string(std::numeric_limits<unsigned>::max()))};
    }
    return {seed, {}};
}

Checked<std::string> baseNameOf(const GivenOption& given) {
    if (given.value.empty()) return {{}, given.spelling + ": il nome del file non puo' essere vuoto"};
    return {given.value, {}};
}
