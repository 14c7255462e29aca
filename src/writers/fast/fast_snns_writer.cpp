// Writes the fast SNNS file: the plain writer's header, then the lines, sized
// beforehand and laid out by the path that fits the kind of set.
#include "writers/fast/fast_snns_writer.hpp"

#include <variant>

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/snns_format.hpp"
#include "sets/point_blocks.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_snns_lines.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// Returns the bytes the lines take as they are in the unit square, which the
// file sets aside.
unsigned long long expectedLinesBytes(int patterns, int polygons) {
    return static_cast<unsigned long long>(patterns) * snnsLineBytes(polygons);
}

// Writes a grid's lines by its columns where it is the whole grid, else point
// by point.
WriteOutcome writeSnns(const std::string& fileName, int patterns, PolygonView polygons, const GridPoints& points,
                       WriteProgress* progress) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeSnnsHeader(file, patterns, polygons.count);
    file.expect(expectedLinesBytes(patterns, polygons.count));
    const Membership membership(polygons, Membership::Cells::NoTable);
    // The column path covers exactly the grid the header announces.
    GridColumnLines columns;
    if (static_cast<long long>(points.nx) * points.ny == patterns && columns.prepare(points, membership)) {
        writeSectionOrOneRun(file, columns.xTabled(),
                         PatternRanges(patterns, snnsLineBytes(polygons.count),
                                       [&](TextSink& sink, int begin, int end) { columns.write(sink, begin, end); }));
    } else {
        PointBlocks blocks(points);
        writePointLines(file, blocks, patterns, membership);
    }
    return finishedOutcome(file);
}

// Writes a test set's lines; each chunk draws its own points from its first
// pattern on.
WriteOutcome writeSnns(const std::string& fileName, int patterns, PolygonView polygons, const DrawnPoints& points,
                       WriteProgress* progress) {
    OutputFile file(fileName, progress);
    if (!file.create()) return notCreated(file);
    writeSnnsHeader(file, patterns, polygons.count);
    file.expect(expectedLinesBytes(patterns, polygons.count));
    const Membership membership(polygons, Membership::Cells::Table);
    writeSectionOrOneRun(file, points.anyStart(),
                         PatternRanges(patterns, snnsLineBytes(polygons.count), [&](TextSink& sink, int begin, int end) {
                             PointBlocks blocks(points, begin);
                             writePointLines(sink, blocks, end - begin, membership);
                         }));
    return finishedOutcome(file);
}

}  // namespace

int snnsChunkPatterns(int polygons) { return PatternRanges::patternsPerChunk(snnsLineBytes(polygons)); }

WriteOutcome writeFastSnns(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress) {
    return std::visit([&](const auto& points) { return writeSnns(fileName, set.size, polygons, points, progress); },
                      set.points);
}
