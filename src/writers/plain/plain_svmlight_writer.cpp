// Writes the svmlight file one value at a time, with no header: per point the
// labels of the polygons that hold it (or the no-polygon label), then X and Y.
#include "pattern_format/svmlight_format.hpp"
#include "polygons/edge_lines.hpp"
#include "writers/plain/plain_steps.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// Writes "LABELS 1:X 2:Y\n": the numbers of the outputs that are 1, from 1.
void writeSvmlightLine(TextSink& file, PolygonView polygons, double x, double y) {
    int labels = 0;
    int number = 1;
    for (const Poligono* polygon = polygons.head; polygon != nullptr; polygon = polygon->next, ++number) {
        if (InternoPol(polygon, x, y) == 0) continue;
        if (labels++ != 0) file.printf("%c", svmlight_format::kLabelSeparator);
        file.printf("%d", number);
    }
    if (labels == 0) file.printf("%d", polygons.count + 1);
    file.write(svmlight_format::kXFeature);
    plain::writeValue(file, x);
    file.write(svmlight_format::kYFeature);
    plain::writeValue(file, y);
    file.write("\n");
}

}  // namespace

WriteOutcome writePlainSvmlight(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                                WriteProgress* progress) {
    return plain::writeEachPoint(
        fileName, set, progress, [](TextSink&) {},
        [&](TextSink& file, double x, double y) { writeSvmlightLine(file, polygons, x, y); });
}
