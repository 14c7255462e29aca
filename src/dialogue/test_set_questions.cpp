// The test set's questions: each file's name, checked against the training
// name of its kind and asked again until the file is on disk.
#include "dialogue/test_set_questions.hpp"

#include "common/status.hpp"
#include "console/console.hpp"
#include "console/progress_line.hpp"
#include "dialogue/asked_name.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"

namespace {
// Reads words until one is not the training name of the same kind.
auto nameCheckAgainst(Console& console, const std::string& trainingName) {
    // The reader keeps references, so the console and the training name must outlive it.
    return [&console, &trainingName](std::string& name) {
        // Emptying name forces at least one read, whatever an earlier attempt left in it.
        name.clear();
        int words = 0;
        while (name.empty() || name == trainingName) {
            // Skipped before the first word. With training name a and the words a, a, b typed,
            // this prints twice and b is accepted.
            if (words >= 1) console.print("\nNome file gia' usato per il train set. Inserirne un altro: ");
            if (!LeggiParola(console, name)) return false;
            ++words;
        }
        return true;
    };
}
}  // namespace

// Allocates and draws one set, then writes it under an asked name for each kind chosen, SNNS
// first, so both files hold the same points. A result other than kOk ends the call before the next
// question.
int Test(Console& console, char kind, int nx, int ny, double fraction, const Poligono* head, int polygons,
         const std::string& snnsTrainingName, const std::string& matlabTrainingName, std::optional<unsigned> seed) {
    std::optional<TestSet> set = makeTestSet(nx, ny, fraction);
    if (!set) return status::kOutOfMemory;
    // Without a seed the clock is read here, before the questions, so time spent typing names does
    // not change the points.
    drawTestPoints(*set, seedOrClock(seed));
    const FileKinds kinds = fileKindsOf(kind);
    ProgressLine progress;
    const auto write = [&](FileKind fileKind) {
        // fileKind is copied because this closure outlives the call that makes it.
        return [&, fileKind](const std::string& name) {
            return writeTestFile(fileKind, name, head, polygons, *set, &progress);
        };
    };
    if (kinds.snns) {
        const int result =
            writeUnderAskedName(console, "\nInserire il nome del file del test set per SNNS (senza estensione): ",
                                nameCheckAgainst(console, snnsTrainingName), write(FileKind::Snns), nullptr);
        if (result != status::kOk) return result;
    }
    if (kinds.matlab) {
        const int result =
            writeUnderAskedName(console, "\nInserire il nome del file del test set per MATLAB (senza estensione): ",
                                nameCheckAgainst(console, matlabTrainingName), write(FileKind::Matlab), nullptr);
        if (result != status::kOk) return result;
    }
    return status::kOk;
}
