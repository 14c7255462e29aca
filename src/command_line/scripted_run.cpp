// The scripted run: polygons from the file, then each set and its files; the
// faults on the error stream, the listing and the files written on the output.
#include "command_line/scripted_run.hpp"

#include <optional>
#include <ostream>

#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "console/progress_line.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"
#include "writers/write_failure.hpp"

namespace {

class Run {
public:
    Run(const ScriptedRun& run, std::ostream& out, std::ostream& err) : run_(run), out_(out), err_(err) {}

    int go() {
        PolygonFileRead read = readPolygonFile(run_.polygonFile);
        err_ << read.text;
        if (read.input != PolygonInput::Complete) return read.exitStatus;
        polygons_ = std::move(read.polygons);
        if (run_.verbosity == Verbosity::Verbose) out_ << VisPol(polygons_.head(), polygons_.count());
        if (run_.trainingName) {
            const TrainingSet set = makeTrainingSet(run_.nx, run_.ny);
            const int result = writeEach(*run_.trainingName, set, writeTrainingFile);
            if (result != kExitDone) return result;
        }
        if (run_.testName) {
            const TestSet set = makeTestSet(run_.nx, run_.ny, run_.fraction, seedOrClock(run_.seed));
            const int result = writeEach(*run_.testName, set, writeTestFile);
            if (result != kExitDone) return result;
        }
        return kExitDone;
    }

private:
    int endWith(const InputFailure& failure) {
        err_ << failure.message;
        return failure.exitStatus;
    }

    int outOfMemory() { return endWith(failureOf(PolygonInput::OutOfMemory)); }

    // The set's files in the dialogue's order, SNNS then MATLAB, and after
    // them CSV, NumPy and svmlight.
    template <class Set, class Write>
    int writeEach(const std::string& baseName, const Set& set, Write write) {
        for (const FileKind kind : kFileKinds) {
            if (!run_.formats.has(kind)) continue;
            const WriteOutcome outcome = write(kind, baseName, polygons_.head(), polygons_.count(), set, &progress_);
            if (outcome.kind == WriteOutcome::Kind::OutOfMemory) return outOfMemory();
            if (!outcome.written()) {
                err_ << writeFailureText(outcome);
                return kExitNotWritten;
            }
            if (run_.verbosity == Verbosity::Verbose) {
                out_ << formattedText("Scritto il file %s (%d pattern)\n", outcome.fileName.c_str(), set.size);
            }
        }
        return kExitDone;
    }

    const ScriptedRun& run_;
    std::ostream& out_;
    std::ostream& err_;
    PolygonList polygons_;
    ProgressLine progress_;
};

}  // namespace

int runScripted(const ScriptedRun& run, std::ostream& out, std::ostream& err) { return Run(run, out, err).go(); }
