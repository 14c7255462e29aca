// Writes the CSV file one value at a time: its header, then one line per point,
// "X,Y,d,...,d,n\n".
#include "pattern_format/csv_format.hpp"
#include "polygons/edge_lines.hpp"
#include "writers/plain/plain_steps.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// Labels each point against the whole polygon list and formats it as one line of text.
// writePlainCsv gives two callbacks to plain::writeEachPoint, which creates the file, calls the
// header one once and then the line one for each point in set order.
void writeCsvLine(TextSink& file, PolygonView polygons, double x, double y) {
    plain::writeValue(file, x);
    file.printf("%c", csv_format::kSeparator);
    plain::writeValue(file, y);
    int none = 1;
    for (const Poligono* polygon = polygons.head; polygon != nullptr; polygon = polygon->next) {
        const int inside = InternoPol(polygon, x, y);
        if (inside != 0) none = 0;
        file.printf("%c%d", csv_format::kSeparator, inside);
    }
    file.printf("%c%d\n", csv_format::kSeparator, none);
}

}  // namespace

WriteOutcome writePlainCsv(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress) {
    // The callbacks hold polygons by reference, which is sound because writeEachPoint runs them
    // before it returns.
    return plain::writeEachPoint(
        fileName, set, progress, [&](TextSink& file) { file.write(csv_format::header(polygons.count)); },
        [&](TextSink& file, double x, double y) { writeCsvLine(file, polygons, x, y); });
}
