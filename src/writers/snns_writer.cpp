// ScriviSNNS: the plain writer for a set of less than one chunk, the fast one
// for larger sets, where its tables and threads pay.
#include "writers/snns_writer.hpp"

#include "writers/chunking.hpp"
#include "writers/fast_snns_lines.hpp"
#include "writers/fast_snns_writer.hpp"
#include "writers/plain_writers.hpp"

namespace {
bool belowOneChunk(int patterns, int polygons) {
    return patterns < PatternRanges::patternsPerChunk(snnsLineBytes(polygons));
}
}  // namespace

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const GridPoints& points) {
    if (belowOneChunk(patterns, polygons)) return writePlainSnns(baseName, patterns, head, polygons, points);
    return writeFastSnns(baseName, patterns, head, polygons, points);
}

WriteOutcome ScriviSNNS(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                        const DrawnPoints& points) {
    if (belowOneChunk(patterns, polygons)) return writePlainSnns(baseName, patterns, head, polygons, points);
    return writeFastSnns(baseName, patterns, head, polygons, points);
}
