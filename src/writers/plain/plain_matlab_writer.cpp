// Writes the MATLAB script one value at a time: its header, the input blocks
// and groups, then the target blocks and groups, in the variant of its set.
#include <algorithm>
#include <string_view>

#include "files/output_file.hpp"
#include "pattern_format/matlab_format.hpp"
#include "pattern_format/snns_format.hpp"
#include "polygons/edge_lines.hpp"
#include "sets/point_blocks.hpp"
#include "text/number_text.hpp"
#include "writers/plain/plain_steps.hpp"
#include "writers/plain/plain_writers.hpp"

using plain::put;
using plain::writeNumber;
using plain::writeValue;

namespace {


struct MatlabVariant {
    bool training;
    std::string_view inputMatrix;
    std::string_view targetMatrix;
};
constexpr MatlabVariant kTraining{true, matlab_format::kTrainingInputMatrix, matlab_format::kTrainingTargetMatrix};
constexpr MatlabVariant kTest{false, matlab_format::kTestInputMatrix, matlab_format::kTestTargetMatrix};

// Writes "P3 = [" or "T3 = [".
void writeBlockOpening(TextSink& file, char letter, int number) {
    put(file, letter);
    writeNumber(file, number);
    file.write(matlab_format::kBlockOpening);
}

// Writes "PA2" or "TA2".
void writeGroupName(TextSink& file, char letter, int group) {
    put(file, letter);
    put(file, matlab_format::kGroupLetter);
    writeNumber(file, group);
}

// Writes "PA1=[P1,...,P200];\n\n", ... for every block, then the matrix
// statement "P=[PA1,PA2,...]" that joins the groups, without its end. The first
// group may follow a line break.
void writeGroupsAndMatrix(TextSink& file, char letter, int blocks, bool breakFirst, std::string_view matrix) {
    using namespace matlab_format;
    const int groups = groupCount(blocks);
    for (int group = 1; group <= groups; ++group) {
        if (group == 1 && breakFirst) file.write(kTargetsBreak);
        writeGroupName(file, letter, group);
        file.write(kGroupOpening);
        const int first = kGroupBlocks * (group - 1) + 1;
        const int last = kGroupBlocks * group < blocks ? kGroupBlocks * group : blocks;
        for (int block = first; block <= last; ++block) {
            if (block != first) put(file, kNameSeparator);
            put(file, letter);
            writeNumber(file, block);
        }
        file.write(kGroupEnd);
    }
    // The statement names the first group even where there is none.
    file.write(matrix);
    file.write(kGroupOpening);
    writeGroupName(file, letter, 1);
    for (int group = 2; group <= groups; ++group) {
        put(file, kNameSeparator);
        writeGroupName(file, letter, group);
    }
}

// Gives the points of a set a block at a time from the first, a stream of its
// own for each pass over the set.
PointBlocks blocksOf(const GridPoints& grid) { return PointBlocks(grid); }
PointBlocks blocksOf(const DrawnPoints& points) { return PointBlocks(points, 0); }

template <class Points>
WriteOutcome writeMatlab(const std::string& fileName, int n, PolygonView polygons, const Points& points,
                         const MatlabVariant& variant, WriteProgress* progress) {
    using namespace matlab_format;
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeMatlabHeader(file, n, polygons.count);
    const int blocks = blockCount(n);

    // Input blocks: the X values of the block's patterns, the separator by
    // the end rule, their Y values.
    {
        PointBlocks inputs = blocksOf(points);
        for (int index = 0; index < blocks; ++index) {
            const Block block = blockAt(index, n);
            const PointBlock drawn = inputs.next(block.size());
            writeBlockOpening(file, kInputLetter, block.number);
            for (int k = 0; k < drawn.count; ++k) {
                writeValue(file, drawn.x[k]);
                file.write(kValueEnd);
            }
            file.write(separator(endRule(block)));
            for (int k = 0; k < drawn.count; ++k) {
                writeValue(file, drawn.y[k]);
                file.write(kValueEnd);
            }
            file.write(kBlockEnd);
        }
    }
    writeGroupsAndMatrix(file, kInputLetter, blocks, false, variant.inputMatrix);
    file.write(kInputMatrixEnd);
    if (!variant.training) file.write(kTargetsBreak);

    // Target blocks, from the set's points taken again: one row per polygon,
    // its separator by the end rule (training) or the start rule (test), then
    // the no-polygon outputs, 1 where no polygon holds the pattern.
    PointBlocks targets = blocksOf(points);
    for (int index = 0; index < blocks; ++index) {
        const Block block = blockAt(index, n);
        const PointBlock drawn = targets.next(block.size());
        writeBlockOpening(file, kTargetLetter, block.number);
        bool none[kBlockPatterns];
        std::fill_n(none, drawn.count, true);
        const Poligono* polygon = polygons.head;
        for (int p = 0; p < polygons.count; ++p, polygon = polygon->next) {
            for (int k = 0; k < drawn.count; ++k) {
                const int inside = InternoPol(polygon, drawn.x[k], drawn.y[k]);
                if (inside != 0) none[k] = false;
                writeNumber(file, inside);
                file.write(kValueEnd);
            }
            file.write(separator(variant.training ? endRule(block) : startRule(block)));
        }
        for (int k = 0; k < drawn.count; ++k) {
            writeNumber(file, none[k] ? 1 : 0);
            file.write(kValueEnd);
        }
        file.write(variant.training ? kTrainingTargetBlockEnd : kBlockEnd);
    }
    writeGroupsAndMatrix(file, kTargetLetter, blocks, variant.training, variant.targetMatrix);
    file.write(kTargetMatrixEnd);
    return finishedOutcome(file);
}

}  // namespace

void writeMatlabHeader(TextSink& file, int patterns, int polygons) {
    using namespace matlab_format;
    file.write(kFirstLine);
    file.write(kGeneratedAt);
    file.write(dateText());
    file.write(kAfterDate);
    file.write(kCommentMark);
    file.write(kPatternsLabel);
    writeNumber(file, patterns);
    put(file, snns_format::kLineEnd);
    file.write(kCommentMark);
    file.write(kInputUnitsLine);
    file.write(kCommentMark);
    file.write(kOutputUnitsLabel);
    writeNumber(file, polygons + 1);
    file.write(kHeaderEnd);
}

WriteOutcome writePlainMatlab(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                              WriteProgress* progress) {
    const MatlabVariant& variant = set.kind == SetKind::Training ? kTraining : kTest;
    return std::visit(
        [&](const auto& points) { return writeMatlab(fileName, set.size, polygons, points, variant, progress); },
        set.points);
}
