// Writes the NumPy array file one value at a time: its prelude and padded
// header, then one row of doubles per point.
#include <bit>
#include <cstdint>

#include "pattern_format/npy_format.hpp"
#include "polygons/edge_lines.hpp"
#include "writers/plain/plain_steps.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// Writes a double's eight bytes, least significant first ("<f8").
void writeDouble(TextSink& file, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
    file.write({bytes, sizeof bytes});
}

// Writes X, Y, each polygon's output and the no-polygon output: P + 3 doubles.
void writeNpyRow(TextSink& file, PolygonView polygons, double x, double y) {
    writeDouble(file, x);
    writeDouble(file, y);
    int none = 1;
    for (const Poligono* polygon = polygons.head; polygon != nullptr; polygon = polygon->next) {
        const int inside = InternoPol(polygon, x, y);
        if (inside != 0) none = 0;
        writeDouble(file, inside);
    }
    writeDouble(file, none);
}

}  // namespace

WriteOutcome writePlainNpy(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress) {
    return plain::writeEachPoint(
        fileName, set, progress,
        [&](TextSink& file) { file.write(npy_format::header(set.size, npy_format::columnsOf(polygons.count))); },
        [&](TextSink& file, double x, double y) { writeNpyRow(file, polygons, x, y); });
}
