// Reads the SNNS header, then one line per pattern: X, Y, two blanks and the
// outputs, each followed by one blank but the last, which ends the line.
#include <string>
#include <string_view>

#include "pattern_format/snns_format.hpp"
#include "pattern_reading/format_readers.hpp"

namespace {

using namespace snns_format;

// The format's constants are single characters with no terminator, hence the explicit length of 1.
constexpr std::string_view kBlankText{&kBlank, 1};
constexpr std::string_view kLineEndText{&kLineEnd, 1};

// Stores values straight into the pattern's slots, so a failed line may leave them partly filled.
bool readPatternLine(PatternScanner& scan, PatternSet& set, int pattern) {
    if (!scan.readCoordinate(set.xs[pattern]) || !scan.expect(kBlankText) || !scan.readCoordinate(set.ys[pattern]) ||
        !scan.expect(kAfterInputs)) {
        return false;
    }
    unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(pattern) * set.outputUnits;
    const int last = set.outputUnits - 1;
    // The last output is read apart because a line end follows it, not a blank.
    for (int unit = 0; unit < last; ++unit) {
        if (!scan.readOutput(outputs[unit]) || !scan.expect(kBlankText)) return false;
    }
    // The rule needs the full row, and is checked before the line end so that its message comes
    // first.
    return scan.readOutput(outputs[last]) && checkOutputRule(scan, set, pattern) && scan.expect(kLineEndText);
}

}  // namespace

// Returns nothing: the caller learns the outcome from the scanner.
void readSnnsPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    if (!scan.expect(kFirstLine) || !scan.expect(kGeneratedAt) || !scan.skipLine() ||
        !scan.expectEmptyLine() || !scan.expectEmptyLine() || !readPatternCounts(scan, "", fileBytes, set)) {
        return;
    }
    for (int pattern = 0; pattern < set.size; ++pattern) {
        // Tested between lines, so pattern is the number of complete ones: a file cut after 40 of
        // 100 reports 40.
        if (scan.atEnd()) {
            scan.fail("il file finisce dopo " + std::to_string(pattern) + " dei " + std::to_string(set.size) +
                      " pattern annunciati");
            return;
        }
        if (!readPatternLine(scan, set, pattern)) return;
    }
    scan.skipSpace();
    if (scan.failed() || scan.atEnd()) {
        // The grid test reads all the points, so it waits until every announced pattern is in.
        if (!scan.failed()) set.kind = kindOfPoints(set);
        return;
    }
    const int next = scan.peek();
    // A digit here looks like another pattern's X, which earns a clearer message than other
    // trailing text.
    if (next >= '0' && next <= '9') {
        scan.fail("piu' pattern dei " + std::to_string(set.size) + " annunciati");
    } else {
        scan.failExpecting("la fine del file");
    }
}
