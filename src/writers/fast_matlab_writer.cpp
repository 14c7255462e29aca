// The two fast MATLAB variants: their input blocks and groups, then their
// target blocks, from the grid columns' runs or from each block's labels.
#include "writers/fast_matlab_writer.hpp"

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/matlab_format.hpp"
#include "writers/chunking.hpp"
#include "writers/fast_matlab_inputs.hpp"
#include "writers/fast_matlab_targets.hpp"
#include "writers/matlab_layout.hpp"
#include "writers/plain_writers.hpp"

using namespace matlab;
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

namespace {

// The input groups and the matrix that joins them, with what comes before
// the first target block: the text between the two sections of blocks.
TextChunk inputGroups(int n, std::string_view matrix, std::string_view beforeTargets) {
    return TextChunk(groupsBytes(n, FirstGroup::Plain, matrix, kInputMatrixEnd) + beforeTargets.size(),
                     [n, matrix, beforeTargets](TextSink& sink) {
                         writeGroups(sink, n, kInputLetter, FirstGroup::Plain, matrix, kInputMatrixEnd);
                         sink.write(beforeTargets);
                     });
}

// The input blocks, the input groups and the target blocks: as one section,
// where a chunk can start anywhere, so that the threads go on from the
// inputs to the targets without a pause; else each in one run.
void writeBlocks(PatternFile& file, bool anyStart, const BlockRanges& inputs, const TextChunk& groups,
                 const BlockRanges& targets, ChunkCost cost) {
    if (anyStart) {
        file.writeSection(SectionSequence(inputs, groups, targets), cost);
        return;
    }
    inputs.formatAll(file);
    groups.format(file, 0);
    targets.formatAll(file);
}

}  // namespace

WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const GridPoints& points, WriteProgress* progress) {
    PatternFile file(baseName + std::string(kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Training));
    const int blocks = blockCount(n);
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    const TextChunk groups = inputGroups(n, kTrainingInputMatrix, "");
    // The grid's tables cover exactly the whole grid.
    const bool wholeGrid = static_cast<long long>(points.nx) * points.ny == n;
    // One pair of axis tables for both kinds of block.
    GridColumns columns;
    GridInputBlocks gridInputs;
    if (wholeGrid && columns.build(points) && gridInputs.prepare(columns)) {
        const GridTargetBlocks gridTargets(columns, membership);
        const BlockRanges inputs(n, inputBlockBytes,
                                 [&](TextSink& sink, int first, int end) { gridInputs.write(sink, first, end); });
        const BlockRanges targets(
            n, [polygons](const Block& block) { return targetBlockBytes(block, polygons, Variant::Training); },
            [&](TextSink& sink, int first, int end) { gridTargets.write(sink, first, end); });
        writeBlocks(file, columns.xTabled(), inputs, groups, targets, chunkCostOf(points));
    } else {
        // Walked point by point, each section in one run from the first.
        PointBlocks inputPoints(points);
        writePointInputBlocks(file, inputPoints, n, 0, blocks);
        groups.format(file, 0);
        PointBlocks targetPoints(points);
        writePointTargetBlocks(file, targetPoints, n, 0, blocks, membership, Variant::Training);
    }
    writeGroups(file, n, kTargetLetter, FirstGroup::AfterBreak, kTrainingTargetMatrix, kTargetMatrixEnd);
    return finishedOutcome(file);
}

// Each chunk draws its own points from its first pattern on, for its input
// blocks and again for its target blocks; points the library's rand() draws
// come in one run for each.
WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const DrawnPoints& points, WriteProgress* progress) {
    PatternFile file(baseName + std::string(kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Test));
    const Membership membership(head, polygons, Membership::Cells::Table);
    const BlockRanges inputs(n, inputBlockBytes, [&](TextSink& sink, int first, int end) {
        PointBlocks drawn(points, blockAt(first, n).start);
        writePointInputBlocks(sink, drawn, n, first, end);
    });
    const BlockRanges targets(
        n, [polygons](const Block& block) { return targetBlockBytes(block, polygons, Variant::Test); },
        [&](TextSink& sink, int first, int end) {
            PointBlocks drawn(points, blockAt(first, n).start);
            writePointTargetBlocks(sink, drawn, n, first, end, membership, Variant::Test);
        });
    writeBlocks(file, points.anyStart(), inputs, inputGroups(n, kTestInputMatrix, kTargetsBreak), targets,
                chunkCostOf(points));
    writeGroups(file, n, kTargetLetter, FirstGroup::Plain, kTestTargetMatrix, kTargetMatrixEnd);
    return finishedOutcome(file);
}
