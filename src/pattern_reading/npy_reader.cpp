// Reads the prelude and the header of an array of the program's own make, then
// its rows: coordinates within the square, outputs 0.0 or 1.0 by the rule.
#include "pattern_reading/format_readers.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "pattern_format/npy_format.hpp"

namespace {

// The same limit readCoordinate applies to text files in pattern_scanner.cpp. Change the two
// together, or a point accepted in one format is refused in another.
constexpr double kMaxCoordinate = 1.0000000001;

// Reads the two numbers of "(N, C)" at the start of text, or false.
bool readShape(std::string_view text, long long& rows, long long& columns) {
    // text starts at N, so "500, 6), }" gives rows 500 and columns 6. What follows C is not looked
    // at here, and from_chars also takes a minus sign: readHeader checks both.
    const char* at = text.data();
    const char* end = at + text.size();
    auto [afterRows, rowsFault] = std::from_chars(at, end, rows);
    if (rowsFault != std::errc() || end - afterRows < 2 || afterRows[0] != ',' || afterRows[1] != ' ') return false;
    auto [afterColumns, columnsFault] = std::from_chars(afterRows + 2, end, columns);
    return columnsFault == std::errc() && afterColumns != afterRows + 2;
}

// Seventeen significant digits tell any two doubles apart, so a coordinate refused for being just
// above the limit is not printed as a plain 1.
std::string shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

bool readHeader(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    unsigned char prelude[npy_format::kPreludeBytes];
    if (!scan.readBytes(prelude, sizeof prelude, "l'intestazione NumPy")) return false;
    // Bytes 6 and 7 hold the major and minor version. The six before them were already matched by
    // readPatternStream, which took nothing.
    if (prelude[6] != 1 || prelude[7] != 0) {
        scan.fail("formato NumPy versione " + std::to_string(prelude[6]) + "." + std::to_string(prelude[7]) +
                  ": si legge solo la 1.0");
        return false;
    }
    // The header's length is two bytes, low one first: 118 and 0 mean 118 characters. It cannot
    // pass 65535, so this string stays small whatever the file says.
    std::string header(static_cast<std::size_t>(prelude[8] | prelude[9] << 8), '\0');
    if (!scan.readBytes(header.data(), header.size(), "l'intestazione NumPy")) return false;
    long long rows = 0;
    long long columns = 0;
    const std::string_view opening = npy_format::kDictOpening;
    // Only the shape is parsed. The header is then written again for that shape and compared
    // whole, so another value type, order or padding is refused without reading the dictionary.
    // The range tests must stay before the cast of columns to int.
    const bool ours = header.compare(0, opening.size(), opening) == 0 &&
                      readShape(std::string_view(header).substr(opening.size()), rows, columns) && rows >= 0 &&
                      columns >= 0 && rows <= INT_MAX && columns <= INT_MAX &&
                      std::string_view(npy_format::header(rows, static_cast<int>(columns))).substr(npy_format::kPreludeBytes) == header;
    if (!ours) {
        scan.fail("non e' un array di pattern: l'intestazione NumPy non e' \"" + std::string(opening) + "N, C" +
                  std::string(npy_format::kDictClosing) + "\"");
        return false;
    }
    if (rows == 0) {
        scan.fail("nessun pattern annunciato");
        return false;
    }
    if (columns < npy_format::columnsOf(1)) {
        scan.fail("servono almeno 4 colonne: X, Y, una per poligono e quella di nessun poligono");
        return false;
    }
    const auto rowBytes = static_cast<long long>(npy_format::kValueBytes) * columns;
    const long long dataBytes = fileBytes - static_cast<long long>(npy_format::kPreludeBytes + header.size());
    // Dividing avoids rows * rowBytes, which can overflow when both counts are near INT_MAX. With
    // 8-byte values, 500 rows of 6 columns need 24000 bytes: one byte less gives 499 rows, one
    // more leaves a remainder. This comes before the arrays are made, so a false count takes no
    // memory. With a negative fileBytes, readNpyPatterns finds missing or extra data while
    // reading.
    if (fileBytes >= 0 && (dataBytes / rowBytes != rows || dataBytes % rowBytes != 0)) {
        scan.fail(std::to_string(rows) + " righe di " + std::to_string(columns) + " valori non sono i " +
                  std::to_string(fileBytes) + " byte del file");
        return false;
    }
    const auto count = static_cast<std::size_t>(rows);
    set.size = static_cast<int>(rows);
    // The no-polygon output is counted too: 6 columns give 4 outputs, for 3 polygons.
    set.outputUnits = static_cast<int>(columns) - npy_format::kInputColumns;
    set.xs = allocation::zeroedArray<double>(count);
    set.ys = allocation::zeroedArray<double>(count);
    set.outputs = allocation::Array<unsigned char>(
        static_cast<unsigned char*>(allocation::zeroed(count, static_cast<std::size_t>(set.outputUnits))));
    if (!set.xs || !set.ys || !set.outputs) {
        scan.fail("memoria insufficiente per " + std::to_string(rows) + " pattern");
        return false;
    }
    return true;
}

// row is the caller's buffer, overwritten by each call, and must hold rowBytes as computed here.
bool readRow(PatternScanner& scan, PatternSet& set, int pattern, unsigned char* row) {
    const std::size_t rowBytes = npy_format::kValueBytes * static_cast<std::size_t>(set.outputUnits + 2);
    if (!scan.readBytes(row, rowBytes, "le righe annunciate")) return false;
    // readBytes counts no line ends, so the scanner's line stays 1 and the pattern number, from 1,
    // is what locates the fault.
    const std::string which = "pattern " + std::to_string(pattern + 1) + ": ";
    for (int column = 0; column < npy_format::kInputColumns; ++column) {
        const double value = npy_format::valueAt(row + column * npy_format::kValueBytes);
        // Written as a negation so that NaN, which fails both comparisons, is refused as well.
        if (!(value >= 0 && value <= kMaxCoordinate)) {
            scan.fail(which + "la coordinata " + shown(value) + " e' fuori dal quadrato unitario");
            return false;
        }
        (column == 0 ? set.xs : set.ys)[pattern] = value;
    }
    // Each pattern's outputs lie together: with 4 units, pattern 2 starts at byte 8. The cast
    // widens the product, which could overflow an int.
    unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(pattern) * set.outputUnits;
    for (int unit = 0; unit < set.outputUnits; ++unit) {
        const double value = npy_format::valueAt(row + (npy_format::kInputColumns + unit) * npy_format::kValueBytes);
        // An exact comparison: 0.5 or NaN equals neither value and is refused.
        if (value != npy_format::kInside && value != npy_format::kOutside) {
            scan.fail(which + "l'uscita " + std::to_string(unit + 1) + " vale " + shown(value) + ", non 0 ne' 1");
            return false;
        }
        outputs[unit] = value == npy_format::kInside ? 1 : 0;
    }
    // Must follow the loop, since the rule reads the outputs from set.
    return checkOutputRule(scan, set, pattern);
}

}  // namespace

void readNpyPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    if (!readHeader(scan, fileBytes, set)) return;
    allocation::Array<unsigned char> row = allocation::zeroedArray<unsigned char>(
        npy_format::kValueBytes * static_cast<std::size_t>(set.outputUnits + 2));
    if (!row) {
        scan.fail("memoria insufficiente");
        return;
    }
    for (int pattern = 0; pattern < set.size; ++pattern) {
        if (!readRow(scan, set, pattern, row.get())) return;
    }
    // A read error also leaves nothing at the cursor, so atEnd is true for it too, and failed()
    // below tells the two apart.
    if (!scan.atEnd()) {
        scan.fail("piu' dati delle " + std::to_string(set.size) + " righe annunciate");
        return;
    }
    // The header does not say which kind of set this is, so the points decide, once all are read.
    if (!scan.failed()) set.kind = kindOfPoints(set);
}
