#pragma once
// States the svmlight (libsvm) multi-label file once for its writer and its
// reader: one line per pattern, no header.
//
//   file    = 1*(pattern LF)
//   pattern = LABELS " 1:" X " 2:" Y
//   LABELS  = LABEL *("," LABEL)
//
// Each LABEL is the number, from 1, of an output that is 1: the polygons
// that hold the point in rising order, or P + 1 alone when none does. X and
// Y as "%lf" prints them (as in the SNNS file).

#include <cstddef>
#include <string_view>

namespace svmlight_format {

inline constexpr std::string_view kExtension = ".svm";
inline constexpr char kLabelSeparator = ',';
inline constexpr std::string_view kXFeature = " 1:";
inline constexpr std::string_view kYFeature = " 2:";

// The bytes of a line after its labels when both coordinates take 8
// characters, as every value of the unit square does.
inline constexpr std::size_t kFeatureBytes = 3 + 8 + 3 + 8 + 1;

// Returns how many characters a label's number takes.
inline std::size_t labelDigits(int label) {
    std::size_t digits = 1;
    for (; label >= 10; label /= 10) ++digits;
    return digits;
}

}  // namespace svmlight_format
