// The two fast MATLAB variants: their input blocks and groups, then their
// target blocks, from the training grid's membership table or from each
// block's labels.
#include "writers/fast_matlab_writer.hpp"

#include <algorithm>

#include "common/allocation.hpp"
#include "files/pattern_file.hpp"
#include "membership/grid_table.hpp"
#include "membership/membership.hpp"
#include "pattern_format/matlab_format.hpp"
#include "text/number_text.hpp"
#include "writers/chunking.hpp"
#include "writers/fast_matlab_inputs.hpp"
#include "writers/matlab_layout.hpp"
#include "writers/plain_writers.hpp"

using namespace matlab;
using matlab_format::endRule;
using matlab_format::kExtension;
using matlab_format::kInputLetter;
using matlab_format::kInputMatrixEnd;
using matlab_format::kTargetLetter;
using matlab_format::kTargetMatrixEnd;
using matlab_format::kTargetsBreak;
using matlab_format::kTestInputMatrix;
using matlab_format::kTestTargetMatrix;
using matlab_format::kTrainingInputMatrix;
using matlab_format::kTrainingTargetMatrix;
using matlab_format::startRule;

namespace {

// Memberships that fit a flag byte.
constexpr int kKeptPolygons = 8;

// Target blocks first .. end - 1 from the table, each polygon's row and then
// the flags' row.
void writeTableTargetBlocks(TextSink& file, int n, int first, int end, const unsigned char* table, int polygons,
                            const unsigned char* flags) {
    const auto count = static_cast<std::size_t>(n);
    forEachBlock(file, n, first, end, [&](const Block& block) {
        char* out = file.reserve(kStatementRoom);
        file.commit(writeBlockOpening(out, kTargetLetter, block.number));
        const TextCell& rowEnd = separator(endRule(block));
        for (int p = 0; p < polygons; ++p) {
            out = file.reserve(kDigitRowRoom);
            out = writeDigitRow(out, table + static_cast<std::size_t>(p) * count + block.start, block.size());
            file.commit(rowEnd.put(out));
        }
        out = file.reserve(kDigitRowRoom);
        out = writeDigitRow(out, flags + block.start, block.size());
        file.commit(kTrainingTargetBlockEnd.put(out));
    });
}

// Target blocks first .. end - 1 from the labels of their points. With kept
// memberships, each polygon's row comes straight from their bits and the
// flags become the no-polygon outputs; otherwise each polygon's row is
// labelled here and clears the flags of the patterns it contains.
void writeLabelledTargetBlocks(TextSink& file, int n, int first, int end, const DrawnPoints& points,
                               const Membership& membership, bool kept, unsigned char* flags) {
    forEachBlock(file, n, first, end, [&](const Block& block) {
        const PointBlock labelled{points.x + block.start, points.y + block.start, block.size()};
        char* out = file.reserve(kStatementRoom);
        file.commit(writeBlockOpening(out, kTargetLetter, block.number));
        const TextCell& rowEnd = separator(startRule(block));
        unsigned char* const blockFlags = flags + block.start;
        const int count = block.size();
        for (int p = 0; p < membership.polygons(); ++p) {
            unsigned char inside[kBlockPatterns];
            if (!kept) {
                membership.row(p, labelled, inside);
                for (int k = 0; k < count; ++k) blockFlags[k] &= static_cast<unsigned char>(inside[k] ^ 1);
            }
            out = file.reserve(kDigitRowRoom);
            out = kept ? writeMaskBitRow(out, blockFlags, count, p) : writeDigitRow(out, inside, count);
            file.commit(rowEnd.put(out));
        }
        if (kept) {
            for (int k = 0; k < count; ++k) blockFlags[k] = static_cast<unsigned char>(blockFlags[k] == 0);
        }
        out = file.reserve(kDigitRowRoom);
        out = writeDigitRow(out, blockFlags, count);
        file.commit(kBlockEnd.put(out));
    });
}

}  // namespace

WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const GridPoints& points, unsigned char* flags, WriteProgress* progress) {
    PatternFile file(baseName + std::string(kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Training));
    const int blocks = blockCount(n);
    // The grid's texts cover exactly the whole grid.
    GridInputBlocks gridInputs;
    if (static_cast<long long>(points.nx) * points.ny == n && gridInputs.prepare(points)) {
        writeGridSection(file, gridInputs.xTabled(),
                         BlockRanges(n, inputBlockBytes, [&](TextSink& sink, int first, int end) {
                             gridInputs.write(sink, first, end, flags);
                         }));
    } else {
        PointBlocks walked(points);
        writePointInputBlocks(file, walked, n, 0, blocks, flags, nullptr);
    }
    writeGroups(file, n, kInputLetter, FirstGroup::Plain, kTrainingInputMatrix, kInputMatrixEnd);
    // A file that has failed already needs no table: it is reported now.
    if (file.stopped()) return finishedOutcome(file);

    auto table = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(polygons) * static_cast<std::size_t>(n));
    if (!table) {
        file.abandon();
        return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    }
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    fillGridTable(membership, points, n, table.get(), flags);
    file.writeSection(BlockRanges(
        n, [polygons](const Block& block) { return targetBlockBytes(block, polygons, Variant::Training); },
        [&](TextSink& sink, int first, int end) {
            writeTableTargetBlocks(sink, n, first, end, table.get(), polygons, flags);
        }));
    writeGroups(file, n, kTargetLetter, FirstGroup::AfterBreak, kTrainingTargetMatrix, kTargetMatrixEnd);
    return finishedOutcome(file);
}

WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const DrawnPoints& points, unsigned char* flags, WriteProgress* progress) {
    PatternFile file(baseName + std::string(kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Test));
    // Up to 8 polygons, the memberships are found with the input rows, where
    // the points' codes are at hand, and kept in the flag bytes until their
    // target block.
    const Membership membership(head, polygons, Membership::Cells::Table);
    const bool kept = polygons <= kKeptPolygons;
    file.writeSection(BlockRanges(n, inputBlockBytes, [&](TextSink& sink, int first, int end) {
        const int start = blockAt(first, n).start;
        PointBlocks stored(DrawnPoints{points.x + start, points.y + start});
        writePointInputBlocks(sink, stored, n, first, end, flags, kept ? &membership : nullptr);
    }));
    writeGroups(file, n, kInputLetter, FirstGroup::Plain, kTestInputMatrix, kInputMatrixEnd);

    file.write(kTargetsBreak);
    file.writeSection(BlockRanges(
        n, [polygons](const Block& block) { return targetBlockBytes(block, polygons, Variant::Test); },
        [&](TextSink& sink, int first, int end) {
            writeLabelledTargetBlocks(sink, n, first, end, points, membership, kept, flags);
        }));
    writeGroups(file, n, kTargetLetter, FirstGroup::Plain, kTestTargetMatrix, kTargetMatrixEnd);
    return finishedOutcome(file);
}
