// Writes "%lf" and "%d" texts straight into the output buffer, makes the
// tables of the test points' texts at compile time, and reads the date of
// writing from the clock at each call.
#include "text/number_text.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr std::uint64_t kScale = 1000000;

// Holds "00" to "99", two characters each.
struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text() {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<char>('0' + i / 10);
            text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr DigitPairs kPairs;

char* writeUnsigned(char* out, std::uint64_t value) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

// Writes q / 10^6 with its six decimals.
char* writeScaled(char* out, std::uint64_t q) {
    const std::uint64_t whole = q / kScale;
    auto fraction = static_cast<unsigned>(q - whole * kScale);
    if (whole < 10) {
        *out++ = static_cast<char>('0' + whole);
    } else {
        out = writeUnsigned(out, whole);
    }
    *out++ = '.';
    const unsigned high = fraction / 10000;
    fraction -= high * 10000;
    const unsigned middle = fraction / 100;
    const unsigned low = fraction - middle * 100;
    std::memcpy(out, kPairs.text + 2 * high, 2);
    std::memcpy(out + 2, kPairs.text + 2 * middle, 2);
    std::memcpy(out + 4, kPairs.text + 2 * low, 2);
    return out + 6;
}

// Returns N / 2^shift rounded to nearest, ties to even (0 < shift < 64 for the
// 64-bit form, < 128 for the wide one).
template <class Wide>
std::uint64_t roundedShift(Wide n, unsigned shift) {
    const Wide one = 1;
    const Wide quotient = n >> shift;
    const Wide remainder = n & ((one << shift) - 1);
    const Wide half = one << (shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient) + (up ? 1 : 0);
}

}  // namespace

char* writeFixed6Library(char* out, double value) {
    return out + std::snprintf(out, kMaxFixedLength, "%lf", value);
}

char* writeFixed6(char* out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto exponentField = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    // Beyond 1e12 (and for infinities and NaN) the integer part no longer
    // fits the 64-bit scaled form.
    if (exponentField >= 1023 + 40) return writeFixed6Library(out, value);
    if (negative) *out++ = '-';
    if (exponentField == 0 && significand == 0) return writeScaled(out, 0);

    int exponent;
    if (exponentField == 0) {
        exponent = -1074;
    } else {
        significand |= std::uint64_t{1} << 52;
        exponent = exponentField - 1075;
    }
    // Here value = significand * 2^exponent, with fewer than 40 integer bits.
    if (exponent >= 0) return writeScaled(out, (significand << exponent) * kScale);
    const int trailing = __builtin_ctzll(significand);
    const int shiftAll = -exponent;
    if (trailing >= shiftAll) return writeScaled(out, (significand >> shiftAll) * kScale);
    significand >>= trailing;
    const auto shift = static_cast<unsigned>(shiftAll - trailing);
    // significand * 10^6 < 2^73 is below half of 2^shift from here on.
    if (shift > 74) return writeScaled(out, 0);
    // Multiples of 2^-31 (the test points) and other short significands stay
    // within 64 bits.
    if (significand < (std::uint64_t{1} << 44) && shift < 64) {
        return writeScaled(out, roundedShift<std::uint64_t>(significand * kScale, shift));
    }
    __extension__ typedef unsigned __int128 Wide;
    return writeScaled(out, roundedShift<Wide>(static_cast<Wide>(significand) * kScale, shift));
}

char* writeInt(char* out, int value) {
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *out++ = '-';
    // The length first, so that the digits go straight to their places: the
    // MATLAB scripts print a block number four times for every hundred
    // patterns, and a copy of unknown length costs a library call.
    int length = 1;
    for (unsigned bound = 10; length < 10 && magnitude >= bound; bound *= 10) ++length;
    char* const end = out + length;
    char* first = end;
    // Two digits a step, in 32 bits.
    for (; magnitude >= 100; magnitude /= 100) {
        first -= 2;
        std::memcpy(first, kPairs.text + 2 * (magnitude % 100), 2);
    }
    if (magnitude >= 10) {
        std::memcpy(first - 2, kPairs.text + 2 * magnitude, 2);
    } else {
        first[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

namespace unit_text_detail {
const DigitTriples kTriples;
const UnitTextParts kUnitTextParts;
}  // namespace unit_text_detail

std::string dateText() {
    const std::time_t now = std::time(nullptr);
    // ctime_r, not ctime: the files of two threads each have their own text.
    char text[64];
    return ctime_r(&now, text) != nullptr ? text : "\n";
}
