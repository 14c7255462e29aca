#pragma once
// Gives the values of the number words, the grid sizes and the test fraction:
// each is the number its word begins with.

#include <cstddef>
#include <optional>
#include <string_view>

// Returns the decimal integer the word begins with (an optional sign, then
// digits up to the first other character); 0 when it begins with no number.
// Empty when the value does not fit an int.
std::optional<int> integerPrefix(std::string_view word);

// Returns the decimal number the word begins with (an optional sign, digits
// with an optional point and fraction digits, an optional exponent); 0 when it
// begins with no such number. Hexadecimal, "inf" and "nan" are not decimal
// numbers.
double decimalPrefix(std::string_view word);

// Returns how many characters of the word those numbers take: the sign and
// digits that integerPrefix reads, the sign, digits, point and exponent that
// decimalPrefix reads; 0 when the word begins with no number.
std::size_t integerPrefixLength(std::string_view word);
std::size_t decimalPrefixLength(std::string_view word);
