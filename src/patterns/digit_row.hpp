#pragma once
// A row of 0/1 memberships as "d d ... d ": sixteen digits at a time, each
// byte widened to its digit and a blank by one interleave of two registers.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// digits[i] is 0 or 1; writes 2 * count bytes at out and returns the end.
inline char* writeDigitRow(char* out, const unsigned char* digits, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i blank = _mm_set1_epi8(' ');
    for (; i + 16 <= count; i += 16) {
        const __m128i text = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + i)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(text, blank));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(text, blank));
    }
#endif
    for (; i < count; ++i) {
        out[2 * i] = static_cast<char>('0' | digits[i]);
        out[2 * i + 1] = ' ';
    }
    return out + 2 * count;
}
