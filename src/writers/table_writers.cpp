// The CSV, NumPy and svmlight entry points: the plain writer for a set of
// less than one chunk, the fast one for larger sets, where its tables and
// threads pay.
#include "writers/table_writers.hpp"

#include "pattern_format/csv_format.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_csv_writer.hpp"
#include "writers/fast/fast_npy_writer.hpp"
#include "writers/fast/fast_svmlight_writer.hpp"
#include "writers/plain/plain_table_writers.hpp"

namespace {
// Whether a set of `patterns` points of `polygons` is below one chunk of the
// fast writers, and so written by the plain ones.
bool belowOneTableChunk(int patterns, int polygons) {
    // The CSV line length sets the threshold for all three formats, so NumPy and svmlight files
    // change writer at the same pattern count as CSV, whatever their own record size. The
    // comparison is strict: if a chunk held 1000 patterns, 999 would go to the plain writer and
    // 1000 to the fast one.
    return patterns < PatternRanges::patternsPerChunk(csv_format::lineBytes(polygons));
}
}  // namespace

// The polygon count reaches the line-length computation before either writer runs, so it must
// already match the list here. The overload is picked at compile time from the point type, which
// selects the matching overload of the writer below.
WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainCsv(baseName, patterns, head, polygons, points, progress);
    // The outcome goes back unchanged: a failure in the fast writer is not retried with the plain
    // one.
    return writeFastCsv(baseName, patterns, head, polygons, points, progress);
}

WriteOutcome writeCsvFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainCsv(baseName, patterns, head, polygons, points, progress);
    return writeFastCsv(baseName, patterns, head, polygons, points, progress);
}

// Size is judged as if the patterns were CSV text, though the output is a NumPy array; changing
// the CSV line length therefore moves this switch too.
WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainNpy(baseName, patterns, head, polygons, points, progress);
    return writeFastNpy(baseName, patterns, head, polygons, points, progress);
}

WriteOutcome writeNpyFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainNpy(baseName, patterns, head, polygons, points, progress);
    return writeFastNpy(baseName, patterns, head, polygons, points, progress);
}

WriteOutcome writeSvmlightFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                               const GridPoints& points, WriteProgress* progress) {
    // Exactly one writer runs per call, and it receives the caller's progress pointer as given,
    // null included.
    if (belowOneTableChunk(patterns, polygons)) return writePlainSvmlight(baseName, patterns, head, polygons, points, progress);
    return writeFastSvmlight(baseName, patterns, head, polygons, points, progress);
}

// Drawn points use the same threshold as grid points, so the choice depends only on the pattern
// and polygon counts.
WriteOutcome writeSvmlightFile(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                               const DrawnPoints& points, WriteProgress* progress) {
    if (belowOneTableChunk(patterns, polygons)) return writePlainSvmlight(baseName, patterns, head, polygons, points, progress);
    return writeFastSvmlight(baseName, patterns, head, polygons, points, progress);
}
