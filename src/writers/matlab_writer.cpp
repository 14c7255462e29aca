// ScriviMatlab: the plain writer for a set of less than one chunk, the fast
// one for larger sets, where its tables and threads pay.
#include "writers/matlab_writer.hpp"

#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_matlab_writer.hpp"
#include "writers/plain/plain_writers.hpp"

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const GridPoints& points, WriteProgress* progress) {
    if (n < matlabChunkPatterns()) return writePlainMatlab(baseName, n, head, polygons, points, progress);
    return writeFastMatlab(baseName, n, head, polygons, points, progress);
}

WriteOutcome ScriviMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                          const DrawnPoints& points, WriteProgress* progress) {
    if (n < matlabChunkPatterns()) return writePlainMatlab(baseName, n, head, polygons, points, progress);
    return writeFastMatlab(baseName, n, head, polygons, points, progress);
}
