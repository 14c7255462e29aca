#pragma once
// Reads and range-checks, once for all, the values of the options that poligoni
// shares with the programs that make the same sets, as the dialogue reads the
// same answers: the grid, the test set's fraction and its seed.

#include <string>

#include "options/option_reader.hpp"

// A value, or the message that refuses it (option_reader.hpp's wording).
template <class T>
struct Checked {
    T value{};
    std::string error;  // empty when the value stands
};

struct GridSize {
    int nx;
    int ny;
};

// Reads "NXxNY" (or "NXXNY"): two whole integers, each as the dialogue reads
// a grid size, nothing before, between or after them; X from 2 to
// largestGridX(), Y from 2 to largestGridY(nx).
Checked<GridSize> gridOf(const GivenOption& given);

// Reads a whole decimal number in (0, 1].
Checked<double> fractionOf(const GivenOption& given);

// Reads decimal digits only, from 0 to the largest unsigned (4294967295).
Checked<unsigned> seedOf(const GivenOption& given);
