#pragma once
// States the CSV pattern file (RFC 4180 with LF line ends, no index column)
// once for its writer and its reader:
//
//   file    = header LF 1*(pattern LF)
//   header  = "x,y" ",poligono_1" ... ",poligono_P" ",nessuno"
//   pattern = X "," Y 1*("," OUTPUT) "," NONE
//
// X and Y as "%lf" prints them (as in the SNNS file), each OUTPUT "1" when
// polygon p holds the point, NONE "1" when none does; P >= 1.

#include <cstddef>
#include <string>
#include <string_view>

namespace csv_format {

inline constexpr std::string_view kExtension = ".csv";
inline constexpr std::string_view kInputColumns = "x,y";
inline constexpr std::string_view kPolygonColumn = ",poligono_";  // then the polygon's number, from 1
inline constexpr std::string_view kNoPolygonColumn = ",nessuno";
inline constexpr char kSeparator = ',';

// Returns the header line, its line end included.
inline std::string header(int polygons) {
    std::string text(kInputColumns);
    for (int p = 1; p <= polygons; ++p) text += std::string(kPolygonColumn) + std::to_string(p);
    return text + std::string(kNoPolygonColumn) + "\n";
}

// Returns the bytes of one pattern line when both coordinates take 8
// characters, as every value of the unit square does.
inline std::size_t lineBytes(int polygons) { return 8 + 1 + 8 + 2 * (static_cast<std::size_t>(polygons) + 1) + 1; }

}  // namespace csv_format
