#pragma once
// A row of 0/1 memberships as "d d ... d ": sixteen digits at a time, each
// byte widened to its digit and a blank by one interleave of two registers.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace digit_row_detail {
#if defined(__SSE2__)
// Sixteen bytes, each 0 or 1, as 32 bytes of "d " at out.
inline void storeDigits(char* out, __m128i digits) {
    const __m128i text = _mm_or_si128(digits, _mm_set1_epi8('0'));
    const __m128i blank = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(text, blank));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(text, blank));
}
#endif
}  // namespace digit_row_detail

// digits[i] is 0 or 1; writes 2 * count bytes at out and returns the end.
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

// The same for bit `bit` (0 to 7) of each byte of masks.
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

