#pragma once
// States the NumPy array file (format version 1.0) once for its writer and
// its reader: one C-ordered array of little-endian doubles, a row per pattern.
//
//   file   = "\x93NUMPY" "\x01\x00" LENGTH header data
//   LENGTH = the header's bytes, two bytes little-endian
//   header = "{'descr': '<f8', 'fortran_order': False, 'shape': (N, C), }" *" " LF
//            padded so that the data starts at a multiple of 64
//   data   = N rows of C = P + 3 doubles: X, Y, the P polygon outputs, the
//            no-polygon output, each output 0.0 or 1.0
//
// X and Y are the doubles the outputs were decided on, not their six-decimal
// texts. A header of version 1.0 holds up to 65535 bytes; ours never takes
// more than about 100, so version 2.0 is never needed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace npy_format {

inline constexpr std::string_view kExtension = ".npy";
inline constexpr std::string_view kMagic{"\x93NUMPY\x01\x00", 8};
inline constexpr std::size_t kPreludeBytes = 10;  // the magic, the version and LENGTH
inline constexpr std::size_t kAlignment = 64;
inline constexpr std::string_view kDictOpening = "{'descr': '<f8', 'fortran_order': False, 'shape': (";
inline constexpr std::string_view kDictClosing = "), }";
inline constexpr std::size_t kValueBytes = 8;
inline constexpr double kInside = 1.0;
inline constexpr double kOutside = 0.0;

// Columns before the outputs.
inline constexpr int kInputColumns = 2;
inline int columnsOf(int polygons) { return kInputColumns + polygons + 1; }

// Returns the prelude and the padded header: everything before the data.
inline std::string header(long long rows, int columns) {
    std::string dict = std::string(kDictOpening) + std::to_string(rows) + ", " + std::to_string(columns) +
                       std::string(kDictClosing);
    const std::size_t unpadded = kPreludeBytes + dict.size() + 1;
    dict.append((kAlignment - unpadded % kAlignment) % kAlignment, ' ');
    dict += '\n';
    std::string text(kMagic);
    text += static_cast<char>(dict.size() & 0xff);
    text += static_cast<char>(dict.size() >> 8);
    return text + dict;
}

// Returns the bytes of a row.
inline std::size_t rowBytes(int polygons) { return kValueBytes * static_cast<std::size_t>(columnsOf(polygons)); }

// Puts a double at out as the file holds it, whatever the machine's byte
// order, and returns the end of what it put.
inline char* putValue(char* out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < kValueBytes; ++i) out[i] = static_cast<char>(bits >> (8 * i));
    return out + kValueBytes;
}
inline double valueAt(const unsigned char* in) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kValueBytes; ++i) bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

}  // namespace npy_format
