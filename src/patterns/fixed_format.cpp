/*
 * Turns numbers into text, returning the end so that calls can be chained.
 */
#include "patterns/fixed_format.hpp"

#include <cstdio>

char* writeFixed6(char* out, double value) {
    return out + std::snprintf(out, kMaxFixedLength, "%lf", value);
}

char* writeInt(char* out, int value) {
    // Negating as unsigned also handles INT_MIN, whose 2147483648 fills all ten digits.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *out++ = '-';
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}
