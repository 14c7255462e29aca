#pragma once
// The "%lf" texts of the test points, multiples of 2^-31 in [0, 1): every one
// is 8 characters, "0.dddddd" or "1.000000", made from table parts with a few
// integer operations instead of a general conversion.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/fixed_format.hpp"

namespace unit_text_detail {
// "000" to "999", the three characters in the low bytes of each word as it
// stands in little-endian memory.
struct DigitTriples {
    std::uint32_t text[1000];
    constexpr DigitTriples() : text() {
        for (unsigned i = 0; i < 1000; ++i) {
            text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
        }
    }
};
extern const DigitTriples kTriples;

// The 8-character texts in two parts that are or-ed together: "d.ddd" for
// the thousands of q = 0 .. 1000 (1000 makes "1.000") and the last three
// digits, in the bytes where they stand.
struct UnitTextParts {
    std::uint64_t high[1001];
    std::uint64_t low[1000];
    constexpr UnitTextParts() : high(), low() {
        const DigitTriples triples;
        for (unsigned h = 0; h <= 1000; ++h) {
            high[h] = ('0' + h / 1000) | std::uint64_t{'.'} << 8 | std::uint64_t{triples.text[h % 1000]} << 16;
        }
        for (unsigned l = 0; l < 1000; ++l) low[l] = std::uint64_t{triples.text[l]} << 40;
    }
};
extern const UnitTextParts kUnitTextParts;
}  // namespace unit_text_detail

// The table texts are laid out for little-endian memory; elsewhere the
// writers format every value with writeFixed6.
inline constexpr bool kUnitTextWorks = std::endian::native == std::endian::little;

// "%lf" of millionths / 10^6 (millionths <= 10^6, see unitCodes): its 8
// characters in the order they stand in memory on a little-endian machine.
inline std::uint64_t unitText(std::uint32_t millionths) {
    const std::uint32_t thousands = millionths / 1000;
    return unit_text_detail::kUnitTextParts.high[thousands] |
           unit_text_detail::kUnitTextParts.low[millionths - thousands * 1000];
}

// writeFixed6 for one test point's coordinate, with one 64-bit product and
// shift; any other value goes to writeFixed6. Inline: it runs twice for every
// test pattern whose block unitCodes refused.
inline char* writeFixed6Unit(char* out, double value) {
    const double scaled = value * 2147483648.0;
    if (!(scaled >= 0 && scaled < 2147483648.0) || std::signbit(value)) return writeFixed6(out, value);
    const auto k = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(k) != scaled) return writeFixed6(out, value);
    // k * 10^6 / 2^31 rounded to nearest, ties to even, without a branch.
    const std::uint64_t n = static_cast<std::uint64_t>(k) * 1000000;
    const std::uint64_t q = (n + (std::uint64_t{1} << 30) - 1 + ((n >> 31) & 1)) >> 31;
    if constexpr (kUnitTextWorks) {
        if (q < 1000000) {
            // "0." and two groups of three digits in one 8-byte store.
            const auto high = static_cast<unsigned>(q / 1000);
            const auto low = static_cast<unsigned>(q - high * 1000);
            const std::uint64_t text = 0x2e30 | std::uint64_t{unit_text_detail::kTriples.text[high]} << 16 |
                                       std::uint64_t{unit_text_detail::kTriples.text[low]} << 40;
            std::memcpy(out, &text, 8);
            return out + 8;
        }
    }
    // 1.000000, and big-endian machines.
    return writeFixed6(out, value);
}
