// Reads the decimal prefixes of the grid-size and fraction words without the
// C library's hexadecimal, infinity and NaN forms.
#include "console/number_words.hpp"

#include <climits>
#include <cstdlib>
#include <string>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view word, std::size_t at) {
    while (at < word.size() && isDigit(word[at])) ++at;
    return at;
}

// A sign counts even with no digit after it, so callers compare positions to learn whether digits
// followed.
std::size_t skipSign(std::string_view word, std::size_t at) {
    return at < word.size() && (word[at] == '+' || word[at] == '-') ? at + 1 : at;
}
}  // namespace

std::optional<int> integerPrefix(std::string_view word) {
    const std::size_t start = skipSign(word, 0);
    const bool negative = start > 0 && word[0] == '-';
    long long magnitude = 0;
    for (std::size_t at = start; at < word.size() && isDigit(word[at]); ++at) {
        magnitude = magnitude * 10 + (word[at] - '0');
        // Checking after each digit keeps magnitude far from overflowing, however long the word.
        // The limit is one above INT_MAX because "-2147483648" fits an int; the same digits
        // without the minus pass here and are refused below.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

std::size_t integerPrefixLength(std::string_view word) {
    const std::size_t start = skipSign(word, 0);
    const std::size_t end = skipDigits(word, start);
    // A sign alone, as in "-x", takes no characters, though integerPrefix gives 0 for it.
    return end > start ? end : 0;
}

std::size_t decimalPrefixLength(std::string_view word) {
    const std::size_t mantissa = skipSign(word, 0);
    std::size_t end = skipDigits(word, mantissa);
    bool anyDigit = end > mantissa;
    if (end < word.size() && word[end] == '.') {
        const std::size_t fraction = end + 1;
        end = skipDigits(word, fraction);
        anyDigit = anyDigit || end > fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." and "+." are
    // not.
    if (!anyDigit) return 0;
    if (end < word.size() && (word[end] == 'e' || word[end] == 'E')) {
        const std::size_t exponent = skipSign(word, end + 1);
        const std::size_t exponentEnd = skipDigits(word, exponent);
        // An exponent counts only with a digit of its own: "2e+3x" takes 4 characters, while
        // "2e+x" stops after the 2.
        if (exponentEnd > exponent) end = exponentEnd;
    }
    return end;
}

double decimalPrefix(std::string_view word) {
    const std::size_t end = decimalPrefixLength(word);
    if (end == 0) return 0.0;
    // Only the decimal prefix reaches strtod, so it cannot wander into hex or inf.
    const std::string prefix(word.substr(0, end));
    return std::strtod(prefix.c_str(), nullptr);
}
