#pragma once
// Turns the test points into integers: each coordinate rand() / 2^31 is a
// code x * 2^31 below 2^31, which names its cell of the membership table by
// its high bits, and has a six-decimal value x * 10^6 that its text is made
// from.

#include <bit>
#include <cstdint>

// Sets codes[k] = values[k] * 2^31 and millionths[k] = values[k] * 10^6
// rounded to nearest, ties to even, when every value is a multiple of 2^-31
// in [0, 1) (and not -0); otherwise returns false, and the arrays hold
// nothing useful.
//
// It takes floating-point and integer steps only, so that the loop runs on
// several values at once. Adding 2^52 to values[k] * 2^31 (exact, a power of two)
// rounds it to an integer held in the low bits, and the value is a code
// exactly when that sum lies in [2^52, 2^52 + 2^31) and taking 2^52 away
// again gives the same bits. Those two tests turn away every negative value,
// -0 too, as its bits differ from those of the +0 that comes back. For a
// code, values[k] * 10^6 is exact too (its significand is code * 10^6 <
// 2^51), and adding 2^52 rounds it in the current rounding mode, to nearest
// with ties to even, as "%lf" rounds; the program never changes that mode.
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

// Sets millionths[k] = codes[k] * 10^6 / 2^31 rounded to nearest, ties to
// even: what unitCodes gives for the values the codes stand for, from codes
// that are known already (the drawn test points bring theirs), in integer
// steps.
// REQUIRES: every code below 2^31.
inline void codeMillionths(const std::uint32_t* codes, int count, std::uint32_t* millionths) {
    for (int k = 0; k < count; ++k) {
        const std::uint64_t scaled = std::uint64_t{codes[k]} * 1000000;
        // Adds half less one, and one more where the quotient is odd, so that
        // a tie rounds to even.
        millionths[k] = static_cast<std::uint32_t>((scaled + (std::uint64_t{1} << 30) - 1 + ((scaled >> 31) & 1)) >> 31);
    }
}

// Finds the millionths of a row of values whose codes, where the points bring
// them, are codes: from those, else by unitCodes into found, codes then
// pointing there. Returns false, as unitCodes does, when a value has no code.
// REQUIRES: codes, where not null, those of values.
inline bool rowMillionths(const double* values, const std::uint32_t*& codes, int count, std::uint32_t* found,
                          std::uint32_t* millionths) {
    if (codes != nullptr) {
        codeMillionths(codes, count, millionths);
        return true;
    }
    if (!unitCodes(values, count, found, millionths)) return false;
    codes = found;
    return true;
}
