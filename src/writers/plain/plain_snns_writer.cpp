// Writes the SNNS pattern file one value at a time: its header, then one line
// per point, "X Y  d d ... d\n".
#include "files/output_file.hpp"
#include "pattern_format/snns_format.hpp"
#include "polygons/edge_lines.hpp"
#include "text/number_text.hpp"
#include "writers/plain/plain_steps.hpp"
#include "writers/plain/plain_writers.hpp"

using plain::put;
using plain::writeNumber;
using plain::writeValue;

namespace {

// Writes the inputs, each polygon's output in list order, then the no-polygon
// output.
void writeSnnsLine(TextSink& file, PolygonView polygons, double x, double y) {
    using namespace snns_format;
    writeValue(file, x);
    put(file, kBlank);
    writeValue(file, y);
    file.write(kAfterInputs);
    bool none = true;
    const Poligono* polygon = polygons.head;
    for (int p = 0; p < polygons.count; ++p, polygon = polygon->next) {
        const int inside = InternoPol(polygon, x, y);
        none = none && inside == 0;
        writeNumber(file, inside);
        put(file, kBlank);
    }
    writeNumber(file, none ? 1 : 0);
    put(file, kLineEnd);
}

}  // namespace

void writeSnnsHeader(TextSink& file, int patterns, int polygons) {
    using namespace snns_format;
    file.write(kFirstLine);
    file.write(kGeneratedAt);
    file.write(dateText());
    file.write(kAfterDate);
    file.write(kPatternsLabel);
    writeNumber(file, patterns);
    put(file, kLineEnd);
    file.write(kInputUnitsLine);
    file.write(kOutputUnitsLabel);
    writeNumber(file, polygons + 1);
    file.write(kHeaderEnd);
}

WriteOutcome writePlainSnns(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                            WriteProgress* progress) {
    return plain::writeEachPoint(
        fileName, set, progress, [&](TextSink& file) { writeSnnsHeader(file, set.size, polygons.count); },
        [&](TextSink& file, double x, double y) { writeSnnsLine(file, polygons, x, y); });
}
