// Reads the CSV header, which names the polygon columns and so the outputs,
// then one line per pattern up to the end of the file.
#include "pattern_reading/format_readers.hpp"

#include <string>

#include "pattern_format/csv_format.hpp"

namespace {

constexpr std::string_view kComma(",", 1);

// Reads the polygon columns, numbered from 1 in order, then the no-polygon
// column.
bool readHeader(PatternScanner& scan, int& polygons) {
    if (!scan.expect(csv_format::kInputColumns)) return false;
    polygons = 0;
    // Looks for the column name without its number, so a misnumbered column is refused rather than
    // ending the loop: after ",poligono_1", a ",poligono_3" fails against the expected
    // ",poligono_2".
    while (scan.lookingAt(csv_format::kPolygonColumn)) {
        if (!scan.expect(std::string(csv_format::kPolygonColumn) + std::to_string(polygons + 1))) return false;
        ++polygons;
    }
    if (!scan.expect(csv_format::kNoPolygonColumn)) return false;
    if (polygons == 0) {
        scan.fail("servono almeno 2 unita' di uscita: una per poligono e quella di nessun poligono");
        return false;
    }
    return scan.expect("\n");
}

// Writes straight into the arrays at index pattern, so the caller must have made room for it
// first.
bool readPatternLine(PatternScanner& scan, PatternSet& set, int pattern) {
    if (!scan.readCoordinate(set.xs[pattern]) || !scan.expect(kComma) || !scan.readCoordinate(set.ys[pattern])) {
        return false;
    }
    // Outputs lie pattern after pattern: with 3 units, pattern 2 starts at 6. The cast keeps the
    // product out of int.
    unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(pattern) * set.outputUnits;
    for (int unit = 0; unit < set.outputUnits; ++unit) {
        if (!scan.expect(kComma) || !scan.readOutput(outputs[unit])) return false;
    }
    // The rule is checked before the line end is consumed, so a refusal names this line.
    return checkOutputRule(scan, set, pattern) && scan.expect("\n");
}

}  // namespace

void readCsvPatterns(PatternScanner& scan, PatternSet& set) {
    int polygons = 0;
    if (!readHeader(scan, polygons)) return;
    // Must precede roomForOneMore, which sizes the outputs by it.
    set.outputUnits = polygons + 1;
    int capacity = 0;
    while (!scan.atEnd() && !scan.failed()) {
        if (!roomForOneMore(set, capacity)) {
            scan.fail("memoria insufficiente per " + std::to_string(set.size + 1) + " pattern");
            return;
        }
        // size grows only after a whole line is accepted.
        if (!readPatternLine(scan, set, set.size)) return;
        ++set.size;
    }
    // The loop also stops on a failed scanner.
    if (scan.failed()) return;
    if (set.size == 0) {
        scan.fail("nessun pattern dopo l'intestazione");
        return;
    }
    set.kind = kindOfPoints(set);
}
