// The fast SNNS file: the plain writer's header, the space its lines take,
// and the path its lines take for each kind of set.
#include "writers/fast/fast_snns_writer.hpp"

#include "files/output_file.hpp"
#include "membership/membership.hpp"
#include "pattern_format/snns_format.hpp"
#include "sets/point_blocks.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_snns_lines.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// The file's space is set aside for the lines as they are in the unit square.
unsigned long long expectedLinesBytes(int patterns, int polygons) {
    return static_cast<unsigned long long>(patterns) * snnsLineBytes(polygons);
}

}  // namespace

WriteOutcome writeFastSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress) {
    OutputFile file(baseName + std::string(snns_format::kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeSnnsHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    // The column path covers exactly the grid the header announces.
    GridColumnLines columns;
    if (static_cast<long long>(points.nx) * points.ny == patterns && columns.prepare(points, membership)) {
        writeSectionOrOneRun(file, columns.xTabled(),
                         PatternRanges(patterns, snnsLineBytes(polygons),
                                       [&](TextSink& sink, int begin, int end) { columns.write(sink, begin, end); }));
    } else {
        PointBlocks blocks(points);
        writePointLines(file, blocks, patterns, membership);
    }
    return finishedOutcome(file);
}

WriteOutcome writeFastSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress) {
    OutputFile file(baseName + std::string(snns_format::kExtension), progress);
    if (!file.create()) return notCreated(file);
    writeSnnsHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    const Membership membership(head, polygons, Membership::Cells::Table);
    writeSectionOrOneRun(file, points.anyStart(),
                         PatternRanges(patterns, snnsLineBytes(polygons), [&](TextSink& sink, int begin, int end) {
                             PointBlocks blocks(points, begin);
                             writePointLines(sink, blocks, end - begin, membership);
                         }));
    return finishedOutcome(file);
}
