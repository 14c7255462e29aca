// The SNNS file: its header, the space its lines take, and the path its lines
// take for each kind of set.
#include "writers/snns_writer.hpp"

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "text/number_text.hpp"
#include "writers/chunking.hpp"
#include "writers/snns_lines.hpp"

namespace {

void writeHeader(TextSink& file, int patterns, int polygons) {
    file.write("SNNS pattern definition file V1.4\n");
    file.write("generated at ");
    file.write(dateText());
    file.write("\n\n");
    file.printf("No. of patterns : %d\n", patterns);
    file.write("No. of input units : 2\n");
    file.printf("No. of output units : %d\n\n", polygons + 1);
}

// The file's space is set aside for the lines as they are in the unit square.
unsigned long long expectedLinesBytes(int patterns, int polygons) {
    return static_cast<unsigned long long>(patterns) * snnsLineBytes(polygons);
}

}  // namespace

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points, WriteProgress* progress) {
    PatternFile file(baseName + ".pat", progress);
    if (!file.create()) return notCreated(file);
    writeHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    const Membership membership(head, polygons, Membership::Cells::NoTable);
    // The column path covers exactly the grid the header announces.
    GridColumnLines columns;
    if (static_cast<long long>(points.nx) * points.ny == patterns && columns.prepare(points, membership)) {
        if (columns.xTabled()) {
            file.writeSection(PatternRanges(patterns, snnsLineBytes(polygons),
                                            [&](TextSink& sink, int begin, int end) { columns.write(sink, begin, end); }));
        } else {
            columns.write(file, 0, patterns);
        }
    } else {
        PointBlocks blocks(points);
        writePointLines(file, blocks, patterns, membership);
    }
    return finishedOutcome(file);
}

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points, WriteProgress* progress) {
    PatternFile file(baseName + ".pat", progress);
    if (!file.create()) return notCreated(file);
    writeHeader(file, patterns, polygons);
    file.expect(expectedLinesBytes(patterns, polygons));
    const Membership membership(head, polygons, Membership::Cells::Table);
    file.writeSection(PatternRanges(patterns, snnsLineBytes(polygons), [&](TextSink& sink, int begin, int end) {
        PointBlocks blocks(DrawnPoints{points.x + begin, points.y + begin});
        writePointLines(sink, blocks, end - begin, membership);
    }));
    return finishedOutcome(file);
}
