// The CSV, NumPy and svmlight files one value at a time: what every line or
// row of each holds, in the order the file holds it.
#include "writers/plain/plain_table_writers.hpp"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "files/pattern_file.hpp"
#include "pattern_format/csv_format.hpp"
#include "pattern_format/npy_format.hpp"
#include "pattern_format/svmlight_format.hpp"
#include "polygons/edge_lines.hpp"

namespace {

// "%lf": fixed notation with six decimals. Any double's text fits the room.
void writeValue(TextSink& file, double value) {
    // The largest double has 309 digits before the point; with a sign, the point, six decimals and
    // the terminator that makes 318 bytes.
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%lf", value);
    // snprintf's length leaves out the terminating zero, so that byte stays out of the file.
    file.write({text, static_cast<std::size_t>(length)});
}

// A double's eight bytes, least significant first ("<f8").
void writeDouble(TextSink& file, double value) {
    // Shifting an integer, rather than copying the double's memory, gives the same byte order on
    // any host.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char bytes[8];
    // Step i keeps bits 8i to 8i + 7. For 1.0, whose bits are 0x3FF0000000000000, the bytes are
    // six zeros, then F0, then 3F.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
    file.write({bytes, sizeof bytes});
}

// "X,Y,d,...,d,n\n".
void writeCsvLine(TextSink& file, const Poligono* head, double x, double y) {
    writeValue(file, x);
    file.printf("%c", csv_format::kSeparator);
    writeValue(file, y);
    int none = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
        const int inside = InternoPol(polygon, x, y);
        // One hit clears the flag for good, but the loop goes on, since each polygon needs its own
        // column.
        if (inside != 0) none = 0;
        file.printf("%c%d", csv_format::kSeparator, inside);
    }
    file.printf("%c%d\n", csv_format::kSeparator, none);
}

// X, Y, each polygon's output, the no-polygon output: P + 3 doubles.
void writeNpyRow(TextSink& file, const Poligono* head, double x, double y) {
    writeDouble(file, x);
    writeDouble(file, y);
    int none = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
        const int inside = InternoPol(polygon, x, y);
        if (inside != 0) none = 0;
        // The int 0 or 1 becomes 0.0 or 1.0 exactly, so the outputs have the same width as X and
        // Y.
        writeDouble(file, inside);
    }
    writeDouble(file, none);
}

// "LABELS 1:X 2:Y\n": the numbers of the outputs that are 1, from 1.
void writeSvmlightLine(TextSink& file, const Poligono* head, int polygons, double x, double y) {
    int labels = 0;
    int number = 1;
    // The increment of number sits in the loop header so that the continue below still runs it;
    // number thus stays the polygon's place in the list, hit or not.
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
        if (InternoPol(polygon, x, y) == 0) continue;
        // The count is tested before it grows, so the first label has no separator before it. A
        // point in polygons 1 and 3 gets 1, the separator, then 3.
        if (labels++ != 0) file.printf("%c", svmlight_format::kLabelSeparator);
        file.printf("%d", number);
    }
    // The no-polygon output comes after those of the polygons, so with three polygons its label is
    // 4. A line therefore has at least one label.
    if (labels == 0) file.printf("%d", polygons + 1);
    file.write(svmlight_format::kXFeature);
    writeValue(file, x);
    file.write(svmlight_format::kYFeature);
    writeValue(file, y);
    file.write("\n");
}

// Selects the extension, the header and the line writer inside writeTable.
enum class Table { Csv, Npy, Svmlight };

std::string_view extensionOf(Table table) {
    switch (table) {
    case Table::Csv:
        return csv_format::kExtension;
    case Table::Npy:
        return npy_format::kExtension;
    case Table::Svmlight:
        break;
    }
    // Svmlight leaves the switch to return here, so the function ends in a return whatever the
    // value.
    return svmlight_format::kExtension;
}

// One walk serves the three formats and both kinds of set; Points only decides which cursor
// cursorOf gives. The header has to precede the loop, and the outcome is taken after the last
// line.
template <class Points>
WriteOutcome writeTable(Table table, const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const Points& points, WriteProgress* progress) {
    PatternFile file(baseName + std::string(extensionOf(table)), progress);
    if (!file.create()) return notCreated(file);
    if (table == Table::Csv) file.write(csv_format::header(polygons));
    // The three extra columns are X, Y and the no-polygon output: two polygons give 5. This must
    // equal the number of doubles writeNpyRow writes, and patterns the number of rows, or the
    // header would describe another array. Svmlight matches neither test and starts with its first
    // line.
    if (table == Table::Npy) file.write(npy_format::header(patterns, polygons + 3));
    auto cursor = cursorOf(points);
    // The cursor advances after a point's line is written, so x() and y() belong to the same
    // point. With zero patterns the loop writes nothing and the file holds its header, if it has
    // one.
    for (int k = 0; k < patterns; ++k, cursor.advance()) {
        switch (table) {
        case Table::Csv:
            writeCsvLine(file, head, cursor.x(), cursor.y());
            break;
        case Table::Npy:
            writeNpyRow(file, head, cursor.x(), cursor.y());
            break;
        case Table::Svmlight:
            writeSvmlightLine(file, head, polygons, cursor.x(), cursor.y());
            break;
        }
    }
    return finishedOutcome(file);
}

}  // namespace

// These overloads fix the table and the set type, which keeps the template and the enum private to
// this source.
WriteOutcome writePlainCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress) {
    return writeTable(Table::Csv, baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writePlainCsv(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress) {
    return writeTable(Table::Csv, baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writePlainNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const GridPoints& points, WriteProgress* progress) {
    return writeTable(Table::Npy, baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writePlainNpy(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                           const DrawnPoints& points, WriteProgress* progress) {
    return writeTable(Table::Npy, baseName, patterns, head, polygons, points, progress);
}
// Here polygons supplies the no-polygon label while the list is walked to its null end, so a count
// that differs from the list's length would give a wrong label.
WriteOutcome writePlainSvmlight(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                                const GridPoints& points, WriteProgress* progress) {
    return writeTable(Table::Svmlight, baseName, patterns, head, polygons, points, progress);
}
WriteOutcome writePlainSvmlight(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                                const DrawnPoints& points, WriteProgress* progress) {
    return writeTable(Table::Svmlight, baseName, patterns, head, polygons, points, progress);
}
