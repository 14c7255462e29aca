// The training set's questions: each file's name, asked again until the file
// is on disk.
#include "dialogue/train.hpp"

#include "common/status.hpp"
#include "console/answers.hpp"
#include "dialogue/asked_name.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"

// Builds the training grid once, then asks for a name and writes the file for each kind chosen,
// SNNS before MATLAB, both from that one set. The first result other than kOk is returned at once,
// so the MATLAB question is not reached after a failed SNNS one.
int Train(char kind, int nx, int ny, const Poligono* head, int polygons, std::string& snnsName,
          std::string& matlabName) {
    std::optional<TrainingSet> set = makeTrainingSet(nx, ny);
    if (!set) return status::kGivenUp;
    const FileKinds kinds = fileKindsOf(kind);
    const auto write = [&](FileKind fileKind) {
        // fileKind is a parameter of the outer lambda and is gone when this one runs, hence the
        // copy; the references are to what lives until Train returns.
        return [&, fileKind](const std::string& name) { return writeTrainingFile(fileKind, name, head, polygons, *set); };
    };
    if (kinds.snns) {
        const int result = writeUnderAskedName("\nInserire il nome del file del train set per SNNS (senza estensione): ",
                                               LeggiParola, write(FileKind::Snns), &snnsName);
        if (result != status::kOk) return result;
    }
    if (kinds.matlab) {
        const int result =
            writeUnderAskedName("\nInserire il nome del file del train set per MATLAB (senza estensione): ",
                                LeggiParola, write(FileKind::Matlab), &matlabName);
        if (result != status::kOk) return result;
    }
    return status::kOk;
}
