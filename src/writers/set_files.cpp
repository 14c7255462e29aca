// Each kind of file of each set, through its writer, and the kinds asked for.
#include "writers/set_files.hpp"

#include <cerrno>
#include <cstring>

#include "writers/matlab_writer.hpp"
#include "writers/snns_writer.hpp"
#include "writers/table_writers.hpp"

// The switch has no default and names each enumerator; the final return answers for a value
// outside them.
bool FileKinds::has(FileKind kind) const {
    switch (kind) {
    case FileKind::Snns:
        return snns;
    case FileKind::Matlab:
        return matlab;
    case FileKind::Csv:
        return csv;
    case FileKind::Npy:
        return npy;
    case FileKind::Svmlight:
        return svmlight;
    }
    return false;
}

// Sets one flag and clears none, so kinds accumulate and adding the same one twice changes
// nothing.
void FileKinds::add(FileKind kind) {
    switch (kind) {
    case FileKind::Snns:
        snns = true;
        return;
    case FileKind::Matlab:
        matlab = true;
        return;
    case FileKind::Csv:
        csv = true;
        return;
    case FileKind::Npy:
        npy = true;
        return;
    case FileKind::Svmlight:
        svmlight = true;
        return;
    }
}

// Starts from all flags false and sets two of them, so csv, npy and svmlight stay false for any
// letter; those kinds have to come through add(). 'e' satisfies both tests and gives SNNS and
// MATLAB together.
FileKinds fileKindsOf(char letter) {
    FileKinds kinds;
    kinds.snns = letter == 's' || letter == 'S' || letter == 'e' || letter == 'E';
    kinds.matlab = letter == 'm' || letter == 'M' || letter == 'e' || letter == 'E';
    return kinds;
}

// The results are string literals: they last for the whole run and are not to be freed.
const char* extensionOf(FileKind kind) {
    switch (kind) {
    case FileKind::Snns:
        return ".pat";
    case FileKind::Matlab:
        return ".m";
    case FileKind::Csv:
        return ".csv";
    case FileKind::Npy:
        return ".npy";
    case FileKind::Svmlight:
        return ".svm";
    }
    return "";
}

namespace {
// An empty base name would make a hidden file of the extension alone
// (".pat"): it is no name a file can be created under.
WriteOutcome emptyName(FileKind kind) {
    // EINVAL is passed directly instead of errno, since no system call has failed here to set it.
    return {WriteOutcome::Kind::NotCreated, extensionOf(kind), std::strerror(EINVAL)};
}
}  // namespace

// The empty name is refused before the kind is looked at, so no writer sees it. MATLAB breaks out
// of the switch to the final return, which gives the function a result on every path. The set's
// own size is passed as the pattern count, which keeps the count and the points in step.
WriteOutcome writeTrainingFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                               const TrainingSet& set, WriteProgress* progress) {
    if (baseName.empty()) return emptyName(kind);
    switch (kind) {
    case FileKind::Snns:
        return ScriviSNNS(baseName, set.size, head, polygons, set.grid, progress);
    case FileKind::Matlab:
        break;
    case FileKind::Csv:
        return writeCsvFile(baseName, set.size, head, polygons, set.grid, progress);
    case FileKind::Npy:
        return writeNpyFile(baseName, set.size, head, polygons, set.grid, progress);
    case FileKind::Svmlight:
        return writeSvmlightFile(baseName, set.size, head, polygons, set.grid, progress);
    }
    return ScriviMatlab(baseName, set.size, head, polygons, set.grid, progress);
}

// Follows the same steps as writeTrainingFile but hands over set.points where that one hands over
// set.grid; the argument's type then picks the writer's overload. A new FileKind needs a case in
// both functions, or it would fall through to the MATLAB writer.
WriteOutcome writeTestFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                           const TestSet& set, WriteProgress* progress) {
    if (baseName.empty()) return emptyName(kind);
    switch (kind) {
    case FileKind::Snns:
        return ScriviSNNS(baseName, set.size, head, polygons, set.points, progress);
    case FileKind::Matlab:
        break;
    case FileKind::Csv:
        return writeCsvFile(baseName, set.size, head, polygons, set.points, progress);
    case FileKind::Npy:
        return writeNpyFile(baseName, set.size, head, polygons, set.points, progress);
    case FileKind::Svmlight:
        return writeSvmlightFile(baseName, set.size, head, polygons, set.points, progress);
    }
    return ScriviMatlab(baseName, set.size, head, polygons, set.points, progress);
}
