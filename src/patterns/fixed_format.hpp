#pragma once
// Number text for the pattern files, exactly as the C library's "%lf" and
// "%d" print it.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Longest "%lf" text of a value the files hold (coordinates of the unit
// square); longer values fall back to the C library and may take up to this.
inline constexpr std::size_t kMaxFixedLength = 320;

// Writes "%lf" of value at out and returns the end. Values below 1e12 in
// magnitude are formatted here, exactly: the double times 10^6 rounded to
// nearest with ties to even, as the C library rounds; others go to snprintf.
char* writeFixed6(char* out, double value);

// writeFixed6 for the test points, multiples of 2^-31 in [0, 1), with one
// 64-bit product and shift; any other value goes to writeFixed6. Inline: it
// runs twice for every test pattern.
inline char* writeFixed6Unit(char* out, double value);

// The same through the C library, for values the fast path does not take and
// for checking it.
char* writeFixed6Library(char* out, double value);

// Writes "%d" of value at out and returns the end.
char* writeInt(char* out, int value);

namespace fixed_format_detail {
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

// The test points' 8-character texts in two parts that are or-ed together:
// "d.ddd" for the thousands of q = 0 .. 1000 (1000 makes "1.000") and the
// last three digits, in the bytes where they stand.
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
}  // namespace fixed_format_detail

inline char* writeFixed6Unit(char* out, double value) {
    const double scaled = value * 2147483648.0;
    if (!(scaled >= 0 && scaled < 2147483648.0) || std::signbit(value)) return writeFixed6(out, value);
    const auto k = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(k) != scaled) return writeFixed6(out, value);
    // k * 10^6 / 2^31 rounded to nearest, ties to even, without a branch.
    const std::uint64_t n = static_cast<std::uint64_t>(k) * 1000000;
    const std::uint64_t q = (n + (std::uint64_t{1} << 30) - 1 + ((n >> 31) & 1)) >> 31;
    if constexpr (std::endian::native == std::endian::little) {
        if (q < 1000000) {
            // "0." and two groups of three digits in one 8-byte store.
            const auto high = static_cast<unsigned>(q / 1000);
            const auto low = static_cast<unsigned>(q - high * 1000);
            const std::uint64_t text = 0x2e30 | std::uint64_t{fixed_format_detail::kTriples.text[high]} << 16 |
                                       std::uint64_t{fixed_format_detail::kTriples.text[low]} << 40;
            std::memcpy(out, &text, 8);
            return out + 8;
        }
    }
    // 1.000000, and big-endian machines.
    return writeFixed6(out, value);
}

// The test points' codes and six-decimal values: codes[k] = values[k] * 2^31
// and millionths[k] = values[k] * 10^6 rounded to nearest, ties to even, when
// every value is a multiple of 2^-31 in [0, 1) (and not -0), else false.
//
// Floating-point and integer steps only, so that the loop runs on several
// values at once. Adding 2^52 to values[k] * 2^31 (exact, a power of two)
// rounds it to an integer held in the low bits, and the value is a code
// exactly when that sum lies in [2^52, 2^52 + 2^31) and taking 2^52 away
// again gives the same bits. Those two tests turn away every negative value,
// -0 too, as its bits differ from those of the +0 that comes back. For a
// code, values[k] * 10^6 is exact too (its significand is code * 10^6 <
// 2^51), and adding 2^52 rounds it in the current rounding mode, to nearest
// with ties to even, as "%lf" rounds.
inline bool unitCodes(const double* values, int count, std::uint32_t* codes, std::uint32_t* millionths) {
    constexpr double kTwo52 = 4503599627370496.0;
    constexpr std::uint64_t kTwo52High = std::bit_cast<std::uint64_t>(kTwo52) >> 31;
    std::uint64_t bad = 0;
    for (int k = 0; k < count; ++k) {
        const double scaled = values[k] * 2147483648.0;
        const double shifted = scaled + kTwo52;
        const auto bits = std::bit_cast<std::uint64_t>(shifted);
        bad |= (bits >> 31) ^ kTwo52High;
        bad |= std::bit_cast<std::uint64_t>(shifted - kTwo52) ^ std::bit_cast<std::uint64_t>(scaled);
        codes[k] = static_cast<std::uint32_t>(bits);
        millionths[k] = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(values[k] * 1000000.0 + kTwo52));
    }
    return bad == 0;
}

// "%lf" of millionths / 10^6 (millionths <= 10^6): its 8 characters in the
// order they stand in memory on a little-endian machine.
inline std::uint64_t unitText(std::uint32_t millionths) {
    const std::uint32_t thousands = millionths / 1000;
    return fixed_format_detail::kUnitTextParts.high[thousands] |
           fixed_format_detail::kUnitTextParts.low[millionths - thousands * 1000];
}

inline constexpr bool kUnitTextWorks = std::endian::native == std::endian::little;
