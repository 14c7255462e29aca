// Holds the steps the format readers share: the SNNS and MATLAB header counts,
// the output rule, and the growing room of files that give no pattern count.
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "pattern_format/snns_format.hpp"
#include "pattern_reading/format_readers.hpp"
#include "pattern_reading/pattern_scanner.hpp"

namespace {

// Returns the fewest bytes a pattern takes: two one-digit coordinates and one
// digit per output, each with a separator.
long long fewestBytesPerPattern(int units) { return 4 + 2 * static_cast<long long>(units); }
// The smallest set has one polygon and the no-polygon output, so this is both the least count
// accepted and a safe lower bound while the real one is unknown.
constexpr int kFewestUnits = 2;

// Stops at the first part that does not match, so value counts only on true. The line's end is
// left unread: the caller expects it after its own checks.
bool readCountLine(PatternScanner& scan, std::string_view prefix, std::string_view label, int& value) {
    return scan.expect(prefix) && scan.expect(label) && scan.readCount(value);
}

}  // namespace

// Checks the counts in file order and allocates last, so that a header announcing more than the
// file can hold is refused before any memory is asked for. On true the arrays are zeroed and sized
// for every pattern.
bool readPatternCounts(PatternScanner& scan, std::string_view prefix, long long fileBytes, PatternSet& set) {
    int patterns = 0;
    if (!readCountLine(scan, prefix, snns_format::kPatternsLabel, patterns)) return false;
    if (patterns == 0) {
        scan.fail("nessun pattern annunciato");
        return false;
    }
    // The outputs are not known yet, so the bound takes 2 of them, 8 bytes a pattern: 800 bytes
    // hold at most 100 patterns. Dividing keeps the test from overflowing. A negative fileBytes
    // skips it.
    if (fileBytes >= 0 && patterns > fileBytes / fewestBytesPerPattern(kFewestUnits)) {
        scan.fail(std::to_string(patterns) + " pattern annunciati non stanno nei " + std::to_string(fileBytes) +
                  " byte del file");
        return false;
    }
    if (!scan.expect("\n") || !scan.expect(prefix) || !scan.expect(snns_format::kInputUnitsLine)) return false;
    int units = 0;
    if (!readCountLine(scan, prefix, snns_format::kOutputUnitsLabel, units)) return false;
    if (units < kFewestUnits) {
        scan.fail("servono almeno 2 unita' di uscita: una per poligono e quella di nessun poligono");
        return false;
    }
    // The same bound with the real row length: with 5 outputs a pattern takes at least 14 bytes,
    // so 800 bytes now hold at most 57.
    if (fileBytes >= 0 && patterns > fileBytes / fewestBytesPerPattern(units)) {
        scan.fail(std::to_string(patterns) + " pattern di " + std::to_string(units) + " uscite non stanno nei " +
                  std::to_string(fileBytes) + " byte del file");
        return false;
    }
    if (!scan.expect("\n") || !scan.expectEmptyLine()) return false;

    const auto count = static_cast<std::size_t>(patterns);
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

// Needs the pattern's whole row already read. Lying in several polygons is allowed; only the last
// output is checked against the others.
bool checkOutputRule(PatternScanner& scan, const PatternSet& set, int pattern) {
    const unsigned char* outputs = set.outputsOf(pattern);
    int inside = 0;
    // Ends with the number, from 1, of the first polygon whose output is set, or 0: outputs 0 1 0
    // give 2.
    for (int p = 0; p < set.polygons() && inside == 0; ++p) inside = outputs[p] != 0 ? p + 1 : 0;
    const bool none = outputs[set.polygons()] != 0;
    if (none == (inside == 0)) return true;
    const std::string which = "pattern " + std::to_string(pattern + 1) + ": ";
    scan.fail(none ? which + "l'uscita di nessun poligono e' 1, ma anche quella del poligono " + std::to_string(inside)
                   : which + "nessun poligono lo contiene, ma l'uscita di nessun poligono e' 0");
    return false;
}

// The arrays doubled, the patterns read so far copied into the new ones.
namespace {
constexpr int kFirstCapacity = 4096;
}  // namespace

// Call before storing pattern set.size, with capacity starting at 0 and outputUnits unchanged
// between calls, as the rows are copied at that width.
bool roomForOneMore(PatternSet& set, int& capacity) {
    if (set.size < capacity) return true;
    if (capacity == INT_MAX) return false;
    // Capacities go 4096, 8192 and so on up to 2^30, where doubling would overflow an int and
    // INT_MAX is taken instead.
    const int grown = capacity == 0 ? kFirstCapacity : (capacity > INT_MAX / 2 ? INT_MAX : capacity * 2);
    const auto count = static_cast<std::size_t>(grown);
    const auto units = static_cast<std::size_t>(set.outputUnits);
    auto xs = allocation::zeroedArray<double>(count);
    auto ys = allocation::zeroedArray<double>(count);
    auto outputs = allocation::Array<unsigned char>(static_cast<unsigned char*>(allocation::zeroed(count, units)));
    // Nothing in set or capacity has changed yet, so the patterns already read survive a refusal.
    if (!xs || !ys || !outputs) return false;
    const auto kept = static_cast<std::size_t>(set.size);
    // On the first call the old arrays may still be null, which memcpy must not be given even for
    // zero bytes.
    if (kept > 0) {
        std::memcpy(xs.get(), set.xs.get(), kept * sizeof(double));
        std::memcpy(ys.get(), set.ys.get(), kept * sizeof(double));
        std::memcpy(outputs.get(), set.outputs.get(), kept * units);
    }
    set.xs = std::move(xs);
    set.ys = std::move(ys);
    set.outputs = std::move(outputs);
    capacity = grown;
    return true;
}
