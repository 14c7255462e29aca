// The blocks of 100 patterns, the groups of 200 blocks and the matrix
// statements of a MATLAB pattern script, each checked against the place and
// the size it has in the program's layout.
#include "pattern_reading/matlab_reader.hpp"

#include <algorithm>
#include <string>

#include "pattern_reading/output_rule.hpp"
#include "pattern_reading/pattern_counts.hpp"

namespace {

constexpr int kBlockPatterns = 100;
constexpr int kGroupBlocks = 200;

int blocksOf(int patterns) { return (patterns - 1) / kBlockPatterns + 1; }

struct Block {
    int number;  // from 1
    int start;   // first pattern
    int size;
};

Block blockOf(const PatternSet& set, int number) {
    const int start = (number - 1) * kBlockPatterns;
    return {number, start, std::min(kBlockPatterns, set.size - start)};
}

// "P3 = [", "T3 = [".
std::string blockOpening(char letter, int number) {
    std::string opening(1, letter);
    opening += std::to_string(number);
    opening += " = [";
    return opening;
}

enum class RowEnd { MoreRows, LastRow };

// One row of a block: block.size values, each read by readValue(i) and
// followed by one blank, then ";" and the next row's indent, or "];" and the
// line end.
template <class ReadValue>
bool readRow(PatternScanner& scan, char letter, const Block& block, const std::string& row, RowEnd end,
             ReadValue readValue) {
    int count = 0;
    for (int next = scan.peek(); next != ';' && next != ']'; next = scan.peek()) {
        if (count == block.size) {
            scan.fail(letter + std::to_string(block.number) + ": la riga " + row + " ha piu' dei " +
                      std::to_string(block.size) + " valori attesi");
            return false;
        }
        if (!readValue(count) || !scan.expect(" ")) return false;
        ++count;
    }
    if (count != block.size) {
        scan.fail(letter + std::to_string(block.number) + ": la riga " + row + " ha " + std::to_string(count) +
                  " valori, attesi " + std::to_string(block.size));
        return false;
    }
    if (end == RowEnd::MoreRows) return scan.expect(";\n", "\";\" a fine riga") && scan.skipBlanks();
    return true;
}

bool readInputBlock(PatternScanner& scan, PatternSet& set, const Block& block) {
    double* xs = set.xs.get() + block.start;
    double* ys = set.ys.get() + block.start;
    return scan.expect(blockOpening('P', block.number)) &&
           readRow(scan, 'P', block, "delle X", RowEnd::MoreRows, [&](int i) { return scan.readCoordinate(xs[i]); }) &&
           readRow(scan, 'P', block, "delle Y", RowEnd::LastRow, [&](int i) { return scan.readCoordinate(ys[i]); }) &&
           scan.expect("];\n") && scan.expectEmptyLine();
}

bool readTargetBlock(PatternScanner& scan, PatternSet& set, const Block& block) {
    if (!scan.expect(blockOpening('T', block.number))) return false;
    const int units = set.outputUnits;
    unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(block.start) * units;
    for (int unit = 0; unit < units; ++unit) {
        const bool last = unit == units - 1;
        const std::string row = last ? "di nessun poligono" : "del poligono " + std::to_string(unit + 1);
        const auto readOutput = [&](int i) {
            return scan.readOutput(outputs[static_cast<std::size_t>(i) * units + unit]);
        };
        if (!readRow(scan, 'T', block, row, last ? RowEnd::LastRow : RowEnd::MoreRows, readOutput)) return false;
    }
    for (int i = 0; i < block.size; ++i) {
        if (!checkOutputRule(scan, set, block.start + i)) return false;
    }
    const bool test = set.kind == SetKind::Test;
    // The test variant leaves an empty line after each block.
    return scan.expect("];\n") && (!test || scan.expectEmptyLine());
}

// "PA1=[P1,P2,...,P200];", ... for every block, each followed by an empty line.
bool readGroups(PatternScanner& scan, char letter, int blocks) {
    const std::string name(1, letter);
    for (int first = 1, group = 1; first <= blocks; first += kGroupBlocks, ++group) {
        if (!scan.expect(name + "A" + std::to_string(group) + "=[")) return false;
        const int last = std::min(first + kGroupBlocks - 1, blocks);
        for (int block = first; block <= last; ++block) {
            if (!scan.expect((block == first ? "" : ",") + name + std::to_string(block))) return false;
        }
        if (!scan.expect("];\n") || !scan.expectEmptyLine()) return false;
    }
    return true;
}

// "P=[PA1,PA2,...];" (tst.P for a test set): every group, in order.
bool readMatrix(PatternScanner& scan, char letter, SetKind kind, int blocks) {
    const std::string name(1, letter);
    if (!scan.expect((kind == SetKind::Test ? "tst." : "") + name + "=[" + name + "A1")) return false;
    const int groups = (blocks - 1) / kGroupBlocks + 1;
    for (int group = 2; group <= groups; ++group) {
        if (!scan.expect("," + name + "A" + std::to_string(group))) return false;
    }
    return scan.expect("];");
}

}  // namespace

void readMatlabPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    if (!scan.expect("% Matlab pattern definition file V5.2\n") || !scan.expect("% generated at ") ||
        !scan.skipLine() || !scan.expect("% \n") || !scan.expect("% \n") ||
        !readPatternCounts(scan, "% ", fileBytes, set)) {
        return;
    }
    const int blocks = blocksOf(set.size);
    for (int number = 1; number <= blocks; ++number) {
        if (!readInputBlock(scan, set, blockOf(set, number))) return;
    }
    if (!readGroups(scan, 'P', blocks)) return;
    set.kind = scan.peek() == 't' ? SetKind::Test : SetKind::Training;
    if (!readMatrix(scan, 'P', set.kind, blocks) || !scan.expect("\n") || !scan.expectEmptyLine()) return;
    // The test variant leaves two empty lines before its targets, the
    // training variant one; both one before the first target group.
    if (set.kind == SetKind::Test && !scan.expectEmptyLine()) return;
    for (int number = 1; number <= blocks; ++number) {
        if (!readTargetBlock(scan, set, blockOf(set, number))) return;
    }
    if (set.kind == SetKind::Training && !scan.expectEmptyLine()) return;
    if (!readGroups(scan, 'T', blocks) || !readMatrix(scan, 'T', set.kind, blocks)) return;
    scan.skipSpace();
    if (!scan.atEnd()) scan.failExpecting("la fine del file");
}
