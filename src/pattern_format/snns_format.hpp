#pragma once
// States each literal of the SNNS pattern definition file (V1.4) once, as
// this program writes and reads it, for the writers and the reader.
//
//   SNNS pattern definition file V1.4\n
//   generated at DATE\n\n          DATE: ctime's 24 characters and its own \n,
//                                  so two empty lines follow
//   No. of patterns : N\n
//   No. of input units : 2\n
//   No. of output units : U\n\n    U = polygons + 1; an empty line follows
//   X Y  d d ... d\n               N pattern lines, in writing order
//
// A pattern line: X and Y as "%lf" (fixed notation, six decimals) with one
// blank between them and two after Y; then one digit 0 or 1 per polygon in
// list order, each followed by one blank; last the no-polygon digit (1 when
// no polygon holds the point, else 0) and the line end. Nothing follows the
// last pattern line: the file's last two bytes are that digit and "\n".

#include <string_view>

namespace snns_format {

inline constexpr std::string_view kExtension = ".pat";

// The header, line by line; a count follows each label, then kLineEnd.
inline constexpr std::string_view kFirstLine = "SNNS pattern definition file V1.4\n";
inline constexpr std::string_view kGeneratedAt = "generated at ";
inline constexpr std::string_view kAfterDate = "\n\n";  // the date text brings its own line end
inline constexpr std::string_view kPatternsLabel = "No. of patterns : ";
inline constexpr std::string_view kInputUnitsLine = "No. of input units : 2\n";
inline constexpr std::string_view kOutputUnitsLabel = "No. of output units : ";
inline constexpr std::string_view kHeaderEnd = "\n\n";  // after the output units: one empty line

inline constexpr int kInputUnits = 2;

// A pattern line's pieces: the blank after X and after each output digit,
// the two blanks after Y, the line end after the no-polygon digit.
inline constexpr char kBlank = ' ';
inline constexpr std::string_view kAfterInputs = "  ";
inline constexpr char kLineEnd = '\n';

// Output digits.
inline constexpr char kInside = '1';
inline constexpr char kOutside = '0';

}  // namespace snns_format
