// Each kind of file of each set, through its writer.
#include "writers/set_files.hpp"

#include "writers/matlab_writer.hpp"
#include "writers/snns_writer.hpp"

FileKinds fileKindsOf(char letter) {
    FileKinds kinds;
    kinds.snns = letter == 's' || letter == 'S' || letter == 'e' || letter == 'E';
    kinds.matlab = letter == 'm' || letter == 'M' || letter == 'e' || letter == 'E';
    return kinds;
}

const char* extensionOf(FileKind kind) { return kind == FileKind::Snns ? ".pat" : ".m"; }

WriteOutcome writeTrainingFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                               TrainingSet& set, WriteProgress* progress) {
    if (kind == FileKind::Snns) return ScriviSNNS(baseName, set.size, head, polygons, set.grid, progress);
    return ScriviMatlab(baseName, set.size, head, polygons, set.grid, set.flags.get(), progress);
}

WriteOutcome writeTestFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                           TestSet& set, WriteProgress* progress) {
    if (kind == FileKind::Snns) return ScriviSNNS(baseName, set.size, head, polygons, set.points(), progress);
    return ScriviMatlab(baseName, set.size, head, polygons, set.points(), set.flags.get(), progress);
}
