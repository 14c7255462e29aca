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

WriteOutcome writeFastMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                             const GridPoints& points, WriteProgress* progress) {
    PatternFile file(baseName + std::string(kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons);
    file.expect(expectedBodyBytes(n, polygons, Variant::Training));
    const int blocks = blockCount(n);
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    // The grid's tables cover exactly the whole grid.
    const bool wholeGrid = static_cast<long long>(points.nx) * points.ny == n;
    GridInputBlocks gridInputs;
    if (wholeGrid && gridInputs.prepare(points)) {
        writeSectionOrOneRun(file, gridInputs.xTabled(), BlockRanges(n, inputBlockBytes, [&](TextSink& sink, int first, int end) {
                             gridInputs.write(sink, first, end);
                         }));
    } else {
        PointBlocks walked(points);
        writePointInputBlocks(file, walked, n, 0, blocks);
    }
    writeGroups(file, n, kInputLetter, FirstGroup::Plain, kTrainingInputMatrix, kInputMatrixEnd);

    const auto targetBytes = [polygons](const Block& block) {
        return targetBlockBytes(block, polygons, Variant::Training);
    };
    GridTargetBlocks gridTargets;
    if (wholeGrid && gridTargets.prepare(points, membership)) {
        writeSectionOrOneRun(file, gridTargets.xTabled(), BlockRanges(n, targetBytes, [&](TextSink& sink, int first, int end) {
                             gridTargets.write(sink, first, end);
                         }));
    } else {
        PointBlocks walked(points);
        writePointTargetBlocks(file, walked, n, 0, blocks, membership, Variant::Training);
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
    writeSectionOrOneRun(file, points.anyStart(), BlockRanges(n, inputBlockBytes, [&](TextSink& sink, int first, int end) {
                             PointBlocks drawn(points, blockAt(first, n).start);
                             writePointInputBlocks(sink, drawn, n, first, end);
                         }));
    writeGroups(file, n, kInputLetter, FirstGroup::Plain, kTestInputMatrix, kInputMatrixEnd);

    file.write(kTargetsBreak);
    writeSectionOrOneRun(
        file, points.anyStart(),
        BlockRanges(
            n, [polygons](const Block& block) { return targetBlockBytes(block, polygons, Variant::Test); },
            [&](TextSink& sink, int first, int end) {
                PointBlocks drawn(points, blockAt(first, n).start);
                writePointTargetBlocks(sink, drawn, n, first, end, membership, Variant::Test);
            }));
    writeGroups(file, n, kTargetLetter, FirstGroup::Plain, kTestTargetMatrix, kTargetMatrixEnd);
    return finishedOutcome(file);
}
