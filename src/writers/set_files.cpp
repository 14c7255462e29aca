// Each kind of file of each set, through its writer.
#include "writers/set_files.hpp"

#include <cerrno>
#include <cstring>

#include "writers/matlab_writer.hpp"
#include "writers/snns_writer.hpp"

FileKinds fileKindsOf(char letter) {
    FileKinds kinds;
    kinds.snns = letter == 's' || letter == 'S' || letter == 'e' || letter == 'E';
    kinds.matlab = letter == 'm' || letter == 'M' || letter == 'e' || letter == 'E';
    return kinds;
}

const char* extensionOf(FileKind kind) { return kind == FileKind::Snns ? ".pat" : ".m"; }

namespace {
// An empty base name would make a hidden file of the extension alone
// (".pat"): it is no name a file can be created under.
WriteOutcome emptyName(FileKind kind) {
    return {WriteOutcome::Kind::NotCreated, extensionOf(kind), std::strerror(EINVAL)};
}
}  // namespace

WriteOutcome writeTrainingFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                               TrainingSet& set, WriteProgress* progress) {
    if (baseName.empty()) return emptyName(kind);
    if (kind == FileKind::Snns) return ScriviSNNS(baseName, set.size, head, polygons, set.grid, progress);
    return ScriviMatlab(baseName, set.size, head, polygons, set.grid, set.flags.get(), progress);
}

WriteOutcome writeTestFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                           TestSet& set, WriteProgress* progress) {
    if (baseName.empty()) return emptyName(kind);
    if (kind == FileKind::Snns) return ScriviSNNS(baseName, set.size, head, polygons, set.points(), progress);
    return ScriviMatlab(baseName, set.size, head, polygons, set.points(), set.flags.get(), progress);
}
