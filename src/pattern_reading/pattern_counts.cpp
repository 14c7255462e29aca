// The counts of a pattern file, checked against what the program writes and
// against the file's size, then the room for the patterns.
#include "pattern_reading/pattern_counts.hpp"

#include <cstddef>
#include <string>

namespace {

// No pattern takes fewer bytes than two one-digit coordinates and one digit
// per output, each with a separator.
long long fewestBytesPerPattern(int units) { return 4 + 2 * static_cast<long long>(units); }
// One polygon and the no-polygon output.
constexpr int kFewestUnits = 2;

// Leaves the line end unread, so that the caller can refuse a bad count while the scanner is still
// on its line.
bool readCountLine(PatternScanner& scan, std::string_view prefix, std::string_view label, int& value) {
    return scan.expect(prefix) && scan.expect(label) && scan.readCount(value);
}

}  // namespace

bool readPatternCounts(PatternScanner& scan, std::string_view prefix, long long fileBytes, PatternSet& set) {
    int patterns = 0;
    if (!readCountLine(scan, prefix, "No. of patterns : ", patterns)) return false;
    if (patterns == 0) {
        scan.fail("nessun pattern annunciato");
        return false;
    }
    // The output units are not known yet, so the smallest possible pattern is assumed: 4 + 2 * 2 =
    // 8 bytes, hence at most 100 patterns in 800 bytes. The header's own bytes are not deducted,
    // so the bound is generous and never refuses a file that could be complete.
    if (fileBytes >= 0 && patterns > fileBytes / fewestBytesPerPattern(kFewestUnits)) {
        scan.fail(std::to_string(patterns) + " pattern annunciati non stanno nei " + std::to_string(fileBytes) +
                  " byte del file");
        return false;
    }
    if (!scan.expect("\n") || !scan.expect(prefix) || !scan.expect("No. of input units : 2\n")) return false;
    int units = 0;
    if (!readCountLine(scan, prefix, "No. of output units : ", units)) return false;
    if (units < kFewestUnits) {
        scan.fail("servono almeno 2 unita' di uscita: una per poligono e quella di nessun poligono");
        return false;
    }
    // The same bound with the real width: 10 outputs need at least 24 bytes, so 2400 bytes hold at
    // most 100 patterns. Dividing keeps the test free of overflow.
    if (fileBytes >= 0 && patterns > fileBytes / fewestBytesPerPattern(units)) {
        scan.fail(std::to_string(patterns) + " pattern di " + std::to_string(units) + " uscite non stanno nei " +
                  std::to_string(fileBytes) + " byte del file");
        return false;
    }
    if (!scan.expect("\n") || !scan.expectEmptyLine()) return false;

    const auto count = static_cast<std::size_t>(patterns);
    // The set is first touched here; a refusal above leaves it as it was, while one for lack of
    // memory leaves the counts set.
    set.size = patterns;
    set.outputUnits = units;
    set.xs = allocation::zeroedArray<double>(count);
    set.ys = allocation::zeroedArray<double>(count);
    set.outputs = allocation::Array<unsigned char>(
        static_cast<unsigned char*>(allocation::zeroed(count, static_cast<std::size_t>(units))));
    if (!set.xs || !set.ys || !set.outputs) {
        scan.fail("memoria insufficiente per " + std::to_string(patterns) + " pattern");
        return false;
    }
    return true;
}
