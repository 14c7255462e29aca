// Reads the blocks of 100 patterns, the groups of 200 blocks and the matrix
// statements of a MATLAB script, each checked against the program's layout.
#include <algorithm>
#include <string>
#include <string_view>

#include "pattern_format/matlab_format.hpp"
#include "pattern_reading/format_readers.hpp"

namespace {

using namespace matlab_format;

// Returns a block's opening: "P3 = [", "T3 = [".
std::string blockOpening(char letter, int number) {
    std::string opening(1, letter);
    opening += std::to_string(number);
    opening += kBlockOpening;
    return opening;
}

// Returns a group's name: "PA2", "TA2".
std::string groupName(char letter, int group) { return std::string{letter, kGroupLetter} + std::to_string(group); }

// The block statements end in "];" and a line end, then perhaps an empty line.
constexpr std::string_view kRowsEnd = kBlockEnd.substr(0, 3);
static_assert(kTrainingTargetBlockEnd == kRowsEnd && kGroupEnd == kBlockEnd && kInputMatrixEnd == kBlockEnd);
constexpr std::string_view kSeparatorStart = kShortSeparator.substr(0, 2);

enum class RowEnd { MoreRows, LastRow };

// One row of a block: block.size() values, each read by readValue(i) and
// followed by one blank, then ";" and the next row's indent, or "];" and the
// line end.
template <class ReadValue>
bool readRow(PatternScanner& scan, char letter, const Block& block, const std::string& row, RowEnd end,
             ReadValue readValue) {
    int count = 0;
    for (int next = scan.peek(); next != ';' && next != ']'; next = scan.peek()) {
        if (count == block.size()) {
            scan.fail(letter + std::to_string(block.number) + ": la riga " + row + " ha piu' dei " +
                      std::to_string(block.size()) + " valori attesi");
            return false;
        }
        if (!readValue(count) || !scan.expect(kValueEnd)) return false;
        ++count;
    }
    if (count != block.size()) {
        scan.fail(letter + std::to_string(block.number) + ": la riga " + row + " ha " + std::to_string(count) +
                  " valori, attesi " + std::to_string(block.size()));
        return false;
    }
    if (end == RowEnd::MoreRows) return scan.expect(kSeparatorStart, "\";\" a fine riga") && scan.skipBlanks();
    return true;
}

bool readInputBlock(PatternScanner& scan, PatternSet& set, const Block& block) {
    double* xs = set.xs.get() + block.start;
    double* ys = set.ys.get() + block.start;
    return scan.expect(blockOpening(kInputLetter, block.number)) &&
           readRow(scan, kInputLetter, block, "delle X", RowEnd::MoreRows, [&](int i) { return scan.readCoordinate(xs[i]); }) &&
           readRow(scan, kInputLetter, block, "delle Y", RowEnd::LastRow, [&](int i) { return scan.readCoordinate(ys[i]); }) &&
           scan.expect(kRowsEnd) && scan.expectEmptyLine();
}

bool readTargetBlock(PatternScanner& scan, PatternSet& set, const Block& block) {
    if (!scan.expect(blockOpening(kTargetLetter, block.number))) return false;
    const int units = set.outputUnits;
    unsigned char* outputs = set.outputs.get() + static_cast<std::size_t>(block.start) * units;
    for (int unit = 0; unit < units; ++unit) {
        const bool last = unit == units - 1;
        const std::string row = last ? "di nessun poligono" : "del poligono " + std::to_string(unit + 1);
        const auto readOutput = [&](int i) {
            return scan.readOutput(outputs[static_cast<std::size_t>(i) * units + unit]);
        };
        if (!readRow(scan, kTargetLetter, block, row, last ? RowEnd::LastRow : RowEnd::MoreRows, readOutput)) return false;
    }
    for (int i = 0; i < block.size(); ++i) {
        if (!checkOutputRule(scan, set, block.start + i)) return false;
    }
    const bool test = set.kind == SetKind::Test;
    // The test variant leaves an empty line after each block.
    return scan.expect(kRowsEnd) && (!test || scan.expectEmptyLine());
}

// Reads "PA1=[P1,P2,...,P200];", ... for every block, each followed by an empty
// line.
bool readGroups(PatternScanner& scan, char letter, int blocks) {
    for (int first = 1, group = 1; first <= blocks; first += kGroupBlocks, ++group) {
        if (!scan.expect(groupName(letter, group) + std::string(kGroupOpening))) return false;
        const int last = std::min(first + kGroupBlocks - 1, blocks);
        for (int block = first; block <= last; ++block) {
            std::string name = block == first ? std::string() : std::string(1, kNameSeparator);
            name += letter;
            if (!scan.expect(name + std::to_string(block))) return false;
        }
        if (!scan.expect(kRowsEnd) || !scan.expectEmptyLine()) return false;
    }
    return true;
}

// Reads "P=[PA1,PA2,...];" (tst.P for a test set), naming every group in order.
// Both matrices close with the "];" that ends the file; the input matrix's line
// end follows.
bool readMatrix(PatternScanner& scan, std::string_view matrix, char letter, int blocks) {
    if (!scan.expect(std::string(matrix) + std::string(kGroupOpening) + groupName(letter, 1))) return false;
    const int groups = groupCount(blocks);
    for (int group = 2; group <= groups; ++group) {
        if (!scan.expect(kNameSeparator + groupName(letter, group))) return false;
    }
    return scan.expect(kTargetMatrixEnd);
}

std::string_view inputMatrix(SetKind kind) { return kind == SetKind::Test ? kTestInputMatrix : kTrainingInputMatrix; }
std::string_view targetMatrix(SetKind kind) {
    return kind == SetKind::Test ? kTestTargetMatrix : kTrainingTargetMatrix;
}

}  // namespace

void readMatlabPatterns(PatternScanner& scan, long long fileBytes, PatternSet& set) {
    // The date's own line end closes its line; then two lines of the mark alone.
    constexpr std::string_view markLine = kAfterDate.substr(0, kAfterDate.size() / 2);
    if (!scan.expect(kFirstLine) || !scan.expect(kGeneratedAt) || !scan.skipLine() || !scan.expect(markLine) ||
        !scan.expect(markLine) || !readPatternCounts(scan, kCommentMark, fileBytes, set)) {
        return;
    }
    const int blocks = blockCount(set.size);
    for (int index = 0; index < blocks; ++index) {
        if (!readInputBlock(scan, set, blockAt(index, set.size))) return;
    }
    if (!readGroups(scan, kInputLetter, blocks)) return;
    set.kind = scan.peek() == kTestInputMatrix[0] ? SetKind::Test : SetKind::Training;
    if (!readMatrix(scan, inputMatrix(set.kind), kInputLetter, blocks) || !scan.expect("\n") ||
        !scan.expectEmptyLine()) {
        return;
    }
    // The test variant leaves two empty lines before its targets, the
    // training variant one; both one before the first target group.
    if (set.kind == SetKind::Test && !scan.expectEmptyLine()) return;
    for (int index = 0; index < blocks; ++index) {
        if (!readTargetBlock(scan, set, blockAt(index, set.size))) return;
    }
    if (set.kind == SetKind::Training && !scan.expectEmptyLine()) return;
    if (!readGroups(scan, kTargetLetter, blocks) || !readMatrix(scan, targetMatrix(set.kind), kTargetLetter, blocks)) {
        return;
    }
    scan.skipSpace();
    if (!scan.atEnd()) scan.failExpecting("la fine del file");
}
