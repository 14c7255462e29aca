#pragma once
// Writes the texts of the values a pattern file holds straight into the
// output buffer, exactly as the C library prints them: "%lf" and "%d" of any
// value, the test points' "%lf" from tables, the rows of 0/1 memberships, and
// the date line.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// No "%lf" text of a value the files hold (coordinates of the unit square) is
// longer than this; longer values fall back to the C library and may take up
// to this.
inline constexpr std::size_t kMaxFixedLength = 320;

// Writes "%lf" of value at out and returns the end. Values below 1e12 in
// magnitude are formatted here, exactly: the double times 10^6 rounded to
// nearest with ties to even, as the C library rounds; others go to snprintf.
// REQUIRES: kMaxFixedLength bytes of room at out.
char* writeFixed6(char* out, double value);

// Does the same through the C library, for values the fast path does not take
// and for checking it.
char* writeFixed6Library(char* out, double value);

// Writes "%d" of value at out and returns the end. REQUIRES: 11 bytes of room.
char* writeInt(char* out, int value);

namespace unit_text_detail {
// Holds "000" to "999", the three characters in the low bytes of each word as
// it stands in little-endian memory.
struct DigitTriples {
    std::uint32_t text[1000];
    constexpr DigitTriples() : text() {
        for (unsigned i = 0; i < 1000; ++i) {
            text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
        }
    }
};
extern const DigitTriples kTriples;

// Holds the 8-character texts in two parts that are or-ed together: "d.ddd"
// for the thousands of q = 0 .. 1000 (1000 makes "1.000") and the last three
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

// Returns "%lf" of millionths / 10^6 (millionths <= 10^6, see unitCodes): its
// 8 characters in the order they stand in memory on a little-endian machine.
inline std::uint64_t unitText(std::uint32_t millionths) {
    const std::uint32_t thousands = millionths / 1000;
    return unit_text_detail::kUnitTextParts.high[thousands] |
           unit_text_detail::kUnitTextParts.low[millionths - thousands * 1000];
}

// Does what writeFixed6 does for one test point's coordinate, with one 64-bit
// product and shift; any other value goes to writeFixed6. It is inline
// because it runs twice for every test pattern whose block unitCodes refused.
inline char* writeFixed6Unit(char* out, double value) {
    const double scaled = value * 2147483648.0;
    if (!(scaled >= 0 && scaled < 2147483648.0) || std::signbit(value)) return writeFixed6(out, value);
    const auto k = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(k) != scaled) return writeFixed6(out, value);
    // Rounds k * 10^6 / 2^31 to nearest, ties to even, without a branch.
    const std::uint64_t n = static_cast<std::uint64_t>(k) * 1000000;
    const std::uint64_t q = (n + (std::uint64_t{1} << 30) - 1 + ((n >> 31) & 1)) >> 31;
    if constexpr (kUnitTextWorks) {
        if (q < 1000000) {
            // Stores "0." and two groups of three digits at once, 8 bytes.
            const auto high = static_cast<unsigned>(q / 1000);
            const auto low = static_cast<unsigned>(q - high * 1000);
            const std::uint64_t text = 0x2e30 | std::uint64_t{unit_text_detail::kTriples.text[high]} << 16 |
                                       std::uint64_t{unit_text_detail::kTriples.text[low]} << 40;
            std::memcpy(out, &text, 8);
            return out + 8;
        }
    }
    // 1.000000, and every value on a big-endian machine, take the general path.
    return writeFixed6(out, value);
}

namespace digit_row_detail {
#if defined(__SSE2__)
// Writes sixteen bytes, each 0 or 1, as 32 bytes of "d " at out.
inline void storeDigits(char* out, __m128i digits) {
    const __m128i text = _mm_or_si128(digits, _mm_set1_epi8('0'));
    const __m128i blank = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(text, blank));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(text, blank));
}
#endif
}  // namespace digit_row_detail

// Writes digits[i], each 0 or 1, as 2 * count bytes of "d " at out and returns
// the end.
inline char* writeDigitRow(char* out, const unsigned char* digits, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        digit_row_detail::storeDigits(out + 2 * i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + i)));
    }
#endif
    for (; i < count; ++i) {
        out[2 * i] = static_cast<char>('0' | digits[i]);
        out[2 * i + 1] = ' ';
    }
    return out + 2 * count;
}

// Does the same for bit `bit` (0 to 7) of each byte of masks.
inline char* writeMaskBitRow(char* out, const unsigned char* masks, int count, int bit) {
    int i = 0;
#if defined(__SSE2__)
    // A 16-bit shift moves each byte's bit to its bit 0; what comes in from
    // the byte above lands in bits the mask drops.
    const __m128i shift = _mm_cvtsi32_si128(bit);
    const __m128i one = _mm_set1_epi8(1);
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + i));
        digit_row_detail::storeDigits(out + 2 * i, _mm_and_si128(_mm_srl_epi16(bytes, shift), one));
    }
#endif
    for (; i < count; ++i) {
        out[2 * i] = static_cast<char>('0' | (masks[i] >> bit & 1));
        out[2 * i + 1] = ' ';
    }
    return out + 2 * count;
}

// Returns the local date and time as ctime gives it, newline included. It is
// safe to call from several threads at once.
std::string dateText();
