// ScriviSNNS: the plain writer for a set of less than one chunk, the fast one
// for larger sets, where its tables and threads pay.
#include "writers/snns_writer.hpp"

#include "files/pattern_file.hpp"
#include "membership/membership.hpp"
#include "sets/point_blocks.hpp"
#include "text/number_text.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_snns_lines.hpp"
#include "writers/fast/fast_snns_writer.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {
bool belowOneChunk(int patterns, int polygons) {
    return patterns < PatternRanges::patternsPerChunk(snnsLineBytes(polygons));
}
}  // namespace

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points, WriteProgress* progress) {
    if (belowOneChunk(patterns, polygons)) return writePlainSnns(baseName, patterns, head, polygons, points, progress);
    return writeFastSnns(baseName, patterns, head, polygons, points, progress);
}

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points, WriteProgress* progress) {
    if (belowOneChunk(patterns, polygons)) return writePlainSnns(baseName, patterns, head, polygons, points, progress);
    return writeFastSnns(baseName, patterns, head, polygons, points, progress);
}
