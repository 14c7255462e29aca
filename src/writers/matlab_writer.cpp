// The two MATLAB variants: their input blocks and groups, then their target
// blocks, from the training grid's membership table or from each block's
// labels.
#include "writers/matlab_writer.hpp"

#include <algorithm>

#include "common/allocation.hpp"
#include "files/file_outcome.hpp"
#include "membership/grid_table.hpp"
#include "membership/membership.hpp"
#include "text/digit_row.hpp"
#include "writers/matlab_inputs.hpp"
#include "writers/matlab_layout.hpp"

using namespace matlab;

namespace {

// Memberships that fit a flag byte.
constexpr int kKeptPolygons = 8;

// A target block's rows from the table, and the flags' row.
void writeTableTargetBlock(PatternFile& file, const Block& block, const unsigned char* table, std::size_t count,
                           int polygons, const unsigned char* flags) {
    char* out = file.reserve(kStatementRoom);
    file.commit(writeBlockOpening(out, 'T', block.number));
    const TextCell& rowEnd = separator(block.end);
    for (int p = 0; p < polygons; ++p) {
        out = file.reserve(kDigitRowRoom);
        out = writeDigitRow(out, table + static_cast<std::size_t>(p) * count + block.start, block.size());
        file.commit(rowEnd.put(out));
    }
    out = file.reserve(kDigitRowRoom);
    out = writeDigitRow(out, flags + block.start, block.size());
    file.commit(kTrainingTargetBlockEnd.put(out));
}

// A target block's rows. With kept memberships, each polygon's row comes
// straight from their bits and the flags become the no-polygon outputs;
// otherwise each polygon's row is labelled here and clears the flags of the
// patterns it contains.
void writeLabelledTargetBlock(PatternFile& file, const Block& block, const PointBlock& points,
                              const Membership& membership, bool kept, unsigned char* flags) {
    char* out = file.reserve(kStatementRoom);
    file.commit(writeBlockOpening(out, 'T', block.number));
    const TextCell& rowEnd = separator(block.start);
    unsigned char* blockFlags = flags + block.start;
    for (int p = 0; p < membership.polygons(); ++p) {
        unsigned char inside[kBlockPatterns];
        if (!kept) {
            membership.row(p, points, inside);
            for (int k = 0; k < block.size(); ++k) blockFlags[k] &= static_cast<unsigned char>(inside[k] ^ 1);
        }
        out = file.reserve(kDigitRowRoom);
        out = kept ? writeMaskBitRow(out, blockFlags, block.size(), p) : writeDigitRow(out, inside, block.size());
        file.commit(rowEnd.put(out));
    }
    if (kept) {
        for (int k = 0; k < block.size(); ++k) blockFlags[k] = static_cast<unsigned char>(blockFlags[k] == 0);
    }
    out = file.reserve(kDigitRowRoom);
    out = writeDigitRow(out, blockFlags, block.size());
    file.commit(kBlockEnd.put(out));
}

}  // namespace

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return notCreated(file);
    writeHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Training));
    // The grid's texts cover exactly the whole grid.
    const bool wholeGrid = static_cast<long long>(points.nx) * points.ny == n;
    if (!wholeGrid || !writeGridInputBlocks(file, points, flags)) {
        PointBlocks blocks(points);
        writePointInputBlocks(file, blocks, n, flags, nullptr);
    }
    writeGroups(file, n, 'P', FirstGroup::Plain, "P", "];\n\n");

    const auto count = static_cast<std::size_t>(n);
    auto table = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(polygons) * count);
    if (!table) {
        file.abandon();
        return {WriteOutcome::Kind::OutOfMemory, file.name(), {}};
    }
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    fillGridTable(membership, points, n, table.get(), flags);
    forEachBlock(n, [&](const Block& block) {
        writeTableTargetBlock(file, block, table.get(), count, polygons, flags);
    });
    writeGroups(file, n, 'T', FirstGroup::AfterNewline, "T", "];");
    return finishedOutcome(file);
}

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, unsigned char* flags) {
    PatternFile file(baseName + ".m");
    if (!file.create()) return notCreated(file);
    writeHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Test));
    // Up to 8 polygons, the memberships are found with the input rows, where
    // the points' codes are at hand, and kept in the flag bytes until their
    // target block.
    const Membership membership(head, polygons, Membership::Cells::Table);
    const bool kept = polygons <= kKeptPolygons;
    PointBlocks inputs(points);
    writePointInputBlocks(file, inputs, n, flags, kept ? &membership : nullptr);
    writeGroups(file, n, 'P', FirstGroup::Plain, "tst.P", "];\n\n");

    file.write("\n");
    PointBlocks targets(points);
    forEachBlock(n, [&](const Block& block) {
        writeLabelledTargetBlock(file, block, targets.next(block.size()), membership, kept, flags);
    });
    writeGroups(file, n, 'T', FirstGroup::Plain, "tst.T", "];");
    return finishedOutcome(file);
}
