// Each option's value read and range-checked, with the number words of the
// dialogue and the limits of the sets.
#include "command_line/option_values.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "console/number_words.hpp"
#include "sets/grid_limits.hpp"

namespace {

// Puts the option as it was spelled and the value as it was typed before the reason, as in "-g
// '5': ...".
std::string refusal(const GivenOption& given, const std::string& why) {
    return given.spelling + " '" + given.value + "': " + why;
}

// The word is one integer, sign and digits, and nothing else.
bool isWholeInteger(std::string_view word) { return !word.empty() && integerPrefixLength(word) == word.size(); }

// The name of a kind in a format list.
std::string_view nameOf(FileKind kind) {
    // With no default, compilers that check switches over enums can point out a kind added without
    // a name here. The names must be lower case, because equalIgnoringCase folds only the typed
    // text.
    switch (kind) {
    case FileKind::Snns:
        return "snns";
    case FileKind::Matlab:
        return "matlab";
    case FileKind::Csv:
        return "csv";
    case FileKind::Npy:
        return "npy";
    case FileKind::Svmlight:
        return "svmlight";
    }
    return {};
}

// Folds A to Z by hand, so the result does not depend on the locale. The second text must already
// be lower case: "NPY" matches "npy", but nothing typed could match "Npy".
bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i]) return false;
    }
    return true;
}

// The kinds one item of a format list names, or none.
std::optional<FileKinds> kindsNamed(std::string_view item) {
    FileKinds kinds;
    // The size test comes first, so item[0] exists and a longer word such as "snns" goes on to the
    // name comparisons.
    if (item.size() == 1 && std::string_view("sSmMeE").find(item[0]) != std::string_view::npos) return fileKindsOf(item[0]);
    if (equalIgnoringCase(item, "both")) return fileKindsOf('e');
    for (const FileKind kind : kFileKinds) {
        if (equalIgnoringCase(item, nameOf(kind))) {
            kinds.add(kind);
            return kinds;
        }
    }
    return std::nullopt;
}

}  // namespace

Checked<GridSize> gridOf(const GivenOption& given) {
    const std::string_view text = given.value;
    // The first cross splits the text: "201x100" gives "201" and "100". With no cross the first
    // word is the whole text and the second is empty, which the integer test refuses; in "3x4x5"
    // the second word is "4x5", refused as well.
    const std::size_t cross = text.find_first_of("xX");
    const std::string_view xWord = text.substr(0, cross);
    const std::string_view yWord = cross == std::string_view::npos ? std::string_view() : text.substr(cross + 1);
    if (!isWholeInteger(xWord) || !isWholeInteger(yWord)) {
        return {{}, refusal(given, "la griglia va data come NXxNY, per esempio 201x100")};
    }
    const std::optional<int> nx = integerPrefix(xWord);
    // A word that passed the integer test but yields no int gets the range message too. X has to
    // be settled before Y, whose upper limit is computed from it.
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

Checked<FileKinds> formatOf(const GivenOption& given) {
    const std::string_view text = given.value;
    // The empty text is turned away before front() and back(), which need at least one character.
    if (text.empty()) return {{}, refusal(given, "manca il formato")};
    if (text.front() == ',' || text.back() == ',') return {{}, refusal(given, "virgola di troppo")};
    FileKinds kinds;
    // The last item ends at the text's size, and start then passes it and stops the loop. For
    // "npy,csv", of size 7, the items end at 3 and 7 and start goes from 0 to 4 to 8.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty()) return {{}, refusal(given, "formato vuoto tra due virgole")};
        const std::optional<FileKinds> named = kindsNamed(item);
        if (!named) {
            return {{}, refusal(given, "formato '" + std::string(item) +
                                           "' sconosciuto: i formati sono snns, matlab, csv, npy, svmlight"
                                           " (oppure s, m, e, both)")};
        }
        // Kinds are added one at a time so that overlaps between items show: in "s,both" the first
        // item adds snns, and the second is refused because it names snns again.
        for (const FileKind kind : kFileKinds) {
            if (!named->has(kind)) continue;
            if (kinds.has(kind)) {
                return {{}, refusal(given, "il formato " + std::string(nameOf(kind)) + " e' chiesto due volte")};
            }
            kinds.add(kind);
        }
    }
    return {kinds, {}};
}

Checked<double> fractionOf(const GivenOption& given) {
    const std::string_view text = given.value;
    // The number must reach the end of the text, so "0.5x" is refused rather than read as 0.5.
    if (text.empty() || decimalPrefixLength(text) != text.size()) {
        return {0, refusal(given, "la frazione deve essere un numero decimale, per esempio 0.5")};
    }
    const double fraction = decimalPrefix(text);
    // Written as a negated comparison so that a NaN, which compares false with everything, would
    // be refused too.
    if (!(fraction > 0) || fraction > 1) return {0, refusal(given, "la frazione deve essere nell'intervallo (0,1]")};
    return {fraction, {}};
}

Checked<unsigned> seedOf(const GivenOption& given) {
    const std::string_view text = given.value;
    unsigned seed = 0;
    // Parsing stops at the first character that is no digit, so "12x" gives 12 with end short of
    // the text's end; that is why end is compared below. A number too large for unsigned is
    // reported in fault, and leading zeros are accepted: "007" is 7.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || text[0] < '0' || text[0] > '9' || fault != std::errc() || end != text.data() + text.size()) {
        return {0, refusal(given, "il seme deve essere un intero da 0 a " +
                                       std::to_string(std::numeric_limits<unsigned>::max()))};
    }
    return {seed, {}};
}

// The message leaves out the quoted value that refusal would show, since here it is empty.
Checked<std::string> baseNameOf(const GivenOption& given) {
    if (given.value.empty()) return {{}, given.spelling + ": il nome del file non puo' essere vuoto"};
    return {given.value, {}};
}
