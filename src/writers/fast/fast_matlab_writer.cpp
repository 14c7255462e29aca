// Writes the two fast MATLAB variants: their input blocks and groups, then
// their target blocks, from the grid columns' runs or from each block's labels.
#include "writers/fast/fast_matlab_writer.hpp"

#include <variant>

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/matlab_format.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_matlab_inputs.hpp"
#include "writers/fast/fast_matlab_targets.hpp"
#include "writers/fast/fast_matlab_layout.hpp"
#include "writers/plain/plain_writers.hpp"

using namespace matlab;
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

// Writes the input blocks, the input groups, the target blocks and the target
// groups as one section, where a chunk can start anywhere, so that the threads
// go on from one part to the next without a pause; else each in one run.
void writeBlocks(OutputFile& file, bool anyStart, const BlockRanges& inputs, const GroupRanges& inputGroups,
                 const BlockRanges& targets, const GroupRanges& targetGroups) {
    if (anyStart) {
        file.writeSection(SectionSequence(inputs, inputGroups, targets, targetGroups));
        return;
    }
    inputs.formatAll(file);
    inputGroups.formatAll(file);
    targets.formatAll(file);
    targetGroups.formatAll(file);
}

// Writes the training variant, P and T, from the grid's columns where it is the
// whole grid.
WriteOutcome writeTrainingScript(const std::string& fileName, int n, PolygonView polygonView, const GridPoints& points,
                                 WriteProgress* progress) {
    const int polygons = polygonView.count;
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Training));
    const int blocks = blockCount(n);
    const Membership membership(polygonView, Membership::Cells::NoTable);
    const GroupRanges inputGroups(n, kInputLetter, FirstGroup::Plain, kTrainingInputMatrix, kInputMatrixEnd);
    const GroupRanges targetGroups(n, kTargetLetter, FirstGroup::AfterBreak, kTrainingTargetMatrix, kTargetMatrixEnd);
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
        writeBlocks(file, columns.xTabled(), inputs, inputGroups, targets, targetGroups);
    } else {
        // Walks the grid point by point, each section in one run from the first.
        PointBlocks inputPoints(points);
        writePointInputBlocks(file, inputPoints, n, 0, blocks);
        inputGroups.formatAll(file);
        PointBlocks targetPoints(points);
        writePointTargetBlocks(file, targetPoints, n, 0, blocks, membership, Variant::Training);
        targetGroups.formatAll(file);
    }
    return finishedOutcome(file);
}

// Writes the test variant, tst.P and tst.T. Each chunk draws its own points
// from its first pattern on, for its input blocks and again for its target
// blocks; points the library's rand() draws come in one run for each.
WriteOutcome writeTestScript(const std::string& fileName, int n, PolygonView polygonView, const DrawnPoints& points,
                             WriteProgress* progress) {
    const int polygons = polygonView.count;
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Test));
    const Membership membership(polygonView, Membership::Cells::Table);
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
    const GroupRanges inputGroups(n, kInputLetter, FirstGroup::Plain, kTestInputMatrix, kInputMatrixEnd, kTargetsBreak);
    const GroupRanges targetGroups(n, kTargetLetter, FirstGroup::Plain, kTestTargetMatrix, kTargetMatrixEnd);
    writeBlocks(file, points.anyStart(), inputs, inputGroups, targets, targetGroups);
    return finishedOutcome(file);
}

}  // namespace

WriteOutcome writeFastMatlab(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                             WriteProgress* progress) {
    if (set.kind == SetKind::Training) {
        return writeTrainingScript(fileName, set.size, polygons, std::get<GridPoints>(set.points), progress);
    }
    return writeTestScript(fileName, set.size, polygons, std::get<DrawnPoints>(set.points), progress);
}
