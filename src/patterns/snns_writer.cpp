#include "patterns/snns_writer.hpp"

#include "patterns/edge_lines.hpp"
#include "patterns/fixed_format.hpp"
#include "patterns/pattern_file.hpp"
#include "patterns/pattern_text.hpp"

namespace {

void writeHeader(PatternFile& file, int patterns, int polygons) {
    file.write("SNNS pattern definition file V1.4\n");
    file.write("generated at ");
    file.write(dateText());
    file.write("\n\n");
    file.printf("No. of patterns : %d\n", patterns);
    file.write("No. of input units : 2\n");
    file.printf("No. of output units : %d\n\n", polygons + 1);
}

template <class Cursor>
void writeLines(PatternFile& file, Cursor cursor, int patterns, const Poligono* head) {
    for (int k = 0; k < patterns; ++k, cursor.advance()) {
        char* out = file.reserve(2 * kMaxFixedLength + 3);
        out = writeFixed6(out, cursor.x());
        *out++ = ' ';
        out = writeFixed6(out, cursor.y());
        *out++ = ' ';
        *out++ = ' ';
        file.commit(out);
        bool inNone = true;
        for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
            const int inside = InternoPol(polygon, cursor.x(), cursor.y());
            inNone = inNone && inside == 0;
            out = file.reserve(2);
            *out++ = static_cast<char>('0' + inside);
            *out++ = ' ';
            file.commit(out);
        }
        out = file.reserve(2);
        *out++ = inNone ? '1' : '0';
        *out++ = '\n';
        file.commit(out);
    }
}

template <class Points>
WriteOutcome writeSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                       const Points& points) {
    PatternFile file(baseName + ".pat");
    if (!file.create()) return {WriteOutcome::Kind::NotCreated, file.name(), file.reason()};
    writeHeader(file, patterns, polygons);
    writeLines(file, cursorOf(points), patterns, head);
    if (!file.finish()) return {WriteOutcome::Kind::WriteFailed, file.name(), file.reason()};
    return {WriteOutcome::Kind::Written, file.name(), {}};
}

}  // namespace

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points) {
    return writeSnns(baseName, patterns, head, polygons, points);
}

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points) {
    return writeSnns(baseName, patterns, head, polygons, points);
}
