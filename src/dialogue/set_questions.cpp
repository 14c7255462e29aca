// Asks for each set's file names: a name is asked again after one that cannot
// be created or a write that fails, until the file is on disk, and a test
// file's name is checked against the training name of its kind.
#include "dialogue/set_questions.hpp"

#include <cstddef>

#include "console/progress_line.hpp"
#include "files/write_outcome.hpp"
#include "formats/set_files.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/write_failure.hpp"

namespace {

// Asks for a name and writes its file until a write succeeds. readName(name)
// reads the base name, false at the end of input; write(name) writes the file
// and returns its WriteOutcome. Returns Written with the base name written
// stored in *written, or how the questions ended without it.
template <class ReadName, class Write>
SetFilesEnd writeUnderAskedName(Console& console, const char* prompt, ReadName readName, Write write, std::string* written) {
    for (;;) {
        console.print(prompt);
        std::string name;
        if (!readName(name)) return SetFilesEnd::InputEnded;
        const WriteOutcome outcome = write(name);
        if (outcome.written()) {
            if (written != nullptr) *written = name;
            return SetFilesEnd::Written;
        }
        if (outcome.kind == WriteOutcome::Kind::OutOfMemory) return SetFilesEnd::OutOfMemory;
        console.print(writeFailureText(outcome));
    }
}

// Reads words until one is not the training name of the same kind.
auto nameCheckAgainst(Console& console, const std::string& trainingName) {
    return [&console, &trainingName](std::string& name) {
        name.clear();
        int words = 0;
        while (name.empty() || name == trainingName) {
            if (words >= 1) console.print("\nNome file gia' usato per il train set. Inserirne un altro: ");
            if (!LeggiParola(console, name)) return false;
            ++words;
        }
        return true;
    };
}

// One file of a set that the dialogue asks a name for: its kind, the question,
// the reader of the name, and where the base name written is kept (or null).
template <class ReadName>
struct AskedFile {
    FileKind kind;
    const char* prompt;
    ReadName readName;
    std::string* written;
};

// Asks for and writes the set's file of each of kinds, in the order of files,
// all under one progress line. Returns Written once every file asked for is
// on disk, else how the questions ended.
template <class Set, class ReadName, std::size_t N>
SetFilesEnd writeAskedFiles(Console& console, FileKinds kinds, PolygonView polygons, const Set& set,
                            const AskedFile<ReadName> (&files)[N]) {
    ProgressLine progress;
    for (const AskedFile<ReadName>& file : files) {
        if (!kinds.has(file.kind)) continue;
        const auto write = [&](const std::string& name) {
            return writeSetFile(file.kind, name, polygons, set, &progress);
        };
        const SetFilesEnd result = writeUnderAskedName(console, file.prompt, file.readName, write, file.written);
        if (result != SetFilesEnd::Written) return result;
    }
    return SetFilesEnd::Written;
}

}  // namespace

SetFilesEnd Train(Console& console, char kind, int nx, int ny, PolygonView polygons, std::string& snnsName,
                  std::string& matlabName) {
    const TrainingSet set = makeTrainingSet(nx, ny);
    const auto readName = [&console](std::string& name) { return LeggiParola(console, name); };
    const AskedFile<decltype(readName)> files[] = {
        {FileKind::Snns, "\nInserire il nome del file del train set per SNNS (senza estensione): ", readName,
         &snnsName},
        {FileKind::Matlab, "\nInserire il nome del file del train set per MATLAB (senza estensione): ", readName,
         &matlabName},
    };
    return writeAskedFiles(console, fileKindsOf(kind), polygons, set, files);
}

SetFilesEnd Test(Console& console, char kind, int nx, int ny, double fraction, PolygonView polygons,
                 const std::string& snnsTrainingName, const std::string& matlabTrainingName,
                 std::optional<unsigned> seed) {
    const TestSet set = makeTestSet(nx, ny, fraction, seedOrClock(seed));
    using ReadName = decltype(nameCheckAgainst(console, snnsTrainingName));
    const AskedFile<ReadName> files[] = {
        {FileKind::Snns, "\nInserire il nome del file del test set per SNNS (senza estensione): ",
         nameCheckAgainst(console, snnsTrainingName), nullptr},
        {FileKind::Matlab, "\nInserire il nome del file del test set per MATLAB (senza estensione): ",
         nameCheckAgainst(console, matlabTrainingName), nullptr},
    };
    return writeAskedFiles(console, fileKindsOf(kind), polygons, set, files);
}
