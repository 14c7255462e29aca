// The training set's questions: each file's name, asked again until the file
// is on disk.
#include "dialogue/train_set_questions.hpp"

#include "common/status.hpp"
#include "console/console.hpp"
#include "console/progress_line.hpp"
#include "dialogue/asked_name.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"

// Makes one training grid and passes it to the writer of each kind chosen, SNNS first, with a
// single progress line serving both writes. Each file goes through the same loop of question and
// write, and a result other than kOk ends the call there, leaving the later name as the caller
// passed it.
int Train(Console& console, char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName) {
    std::optional<TrainingSet> set = makeTrainingSet(nx, ny);
    if (!set) return status::kOutOfMemory;
    const FileKinds kinds = fileKindsOf(kind);
    ProgressLine progress;
    const auto write = [&](FileKind fileKind) {
        // Copies fileKind, which ends with the outer call; set and progress are used in place, so
        // this must run before Train returns.
        return [&, fileKind](const std::string& name) {
            return writeTrainingFile(fileKind, name, head, polygons, *set, &progress);
        };
    };
    // Binds the console, so that the reader takes only the name to fill.
    const auto readName = [&console](std::string& name) { return LeggiParola(console, name); };
    if (kinds.snns) {
        const int result =
            writeUnderAskedName(console, "\nInserire il nome del file del train set per SNNS (senza estensione): ",
                                readName, write(FileKind::Snns), &snnsName);
        if (result != status::kOk) return result;
    }
    if (kinds.matlab) {
        const int result =
            writeUnderAskedName(console, "\nInserire il nome del file del train set per MATLAB (senza estensione): ",
                                readName, write(FileKind::Matlab), &matlabName);
        if (result != status::kOk) return result;
    }
    return status::kOk;
}
