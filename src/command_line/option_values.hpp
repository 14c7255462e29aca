#pragma once
// The values of the options, each checked by the rules the dialogue applies
// to the same answer, and the one-line message that names the option when a
// value is refused.

#include <string>

#include "command_line/argument_list.hpp"
#include "writers/set_files.hpp"

// A value, or the message that refuses it.
template <class T>
struct Checked {
    T value{};
    std::string error;  // empty when the value stands
};

struct GridSize {
    int nx;
    int ny;
};

// "NXxNY" (or "NXXNY"): two whole integers, as the dialogue reads a grid size,
// nothing before, between or after them; X from 2 to largestGridX(), Y from
// 2 to largestGridY(nx).
Checked<GridSize> gridOf(const GivenOption& given);

// A comma list of snns, matlab, csv, npy, svmlight and both, in any case,
// and of the dialogue's letters s, S, m, M, e, E: the kinds it names. No
// item empty, none named twice (both and e name snns and matlab).
Checked<FileKinds> formatOf(const GivenOption& given);

// A whole decimal number, as the dialogue reads the fraction, in (0, 1].
Checked<double> fractionOf(const GivenOption& given);

// Decimal digits only, from 0 to the largest unsigned (4294967295).
Checked<unsigned> seedOf(const GivenOption& given);

// A base name: any text but the empty one, passed to the system as given.
Checked<std::string> baseNameOf(const GivenOption& given);
