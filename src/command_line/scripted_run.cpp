// The scripted run: polygons from the file, then each set and its files, with
// the console pointed at standard error for the faults and at standard
// output for the listing.
#include "command_line/scripted_run.hpp"

#include <iostream>
#include <optional>

#include "console/console.hpp"
#include "polygons/polygon_input.hpp"
#include "polygons/polygon_listing.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/set_files.hpp"
#include "writers/write_failure.hpp"

namespace {

class Run {
public:
    Run(const ScriptedRun& run, std::ostream& out, std::ostream& err) : run_(run), out_(out), err_(err) {}

    int go() {
        console::use(std::cin, err_);
        const PolygonInput input = readPolygonFile(run_.polygonFile, polygons_);
        if (input != PolygonInput::Complete) return endWith(failureOf(input));
        console::use(std::cin, out_);
        if (run_.verbosity == Verbosity::Verbose) VisPol(polygons_.head(), polygons_.count());
        if (run_.trainingName) {
            std::optional<TrainingSet> set = makeTrainingSet(run_.nx, run_.ny);
            if (!set) return outOfMemory();
            if (const int result = writeEach(*run_.trainingName, *set, writeTrainingFile); result != 0) return result;
        }
        if (run_.testName) {
            std::optional<TestSet> set = makeTestSet(run_.nx, run_.ny, run_.fraction);
            if (!set) return outOfMemory();
            drawTestPoints(*set, seedOrClock(run_.seed));
            if (const int result = writeEach(*run_.testName, *set, writeTestFile); result != 0) return result;
        }
        return 0;
    }

private:
    int endWith(const InputFailure& failure) {
        console::use(std::cin, err_);
        console::print(failure.message);
        console::use(std::cin, out_);
        return failure.exitStatus;
    }

    int outOfMemory() { return endWith(failureOf(PolygonInput::OutOfMemory)); }

    // The set's files in the dialogue's order, SNNS then MATLAB, and after
    // them CSV, NumPy and svmlight.
    template <class Set, class Write>
    int writeEach(const std::string& baseName, Set& set, Write write) {
        for (const FileKind kind : kFileKinds) {
            if (!run_.formats.has(kind)) continue;
            const WriteOutcome outcome = write(kind, baseName, polygons_.head(), polygons_.count(), set);
            if (outcome.kind == WriteOutcome::Kind::OutOfMemory) return outOfMemory();
            if (!outcome.written()) {
                console::use(std::cin, err_);
                reportWriteFailure(outcome);
                console::use(std::cin, out_);
                return kExitFileNotWritten;
            }
            if (run_.verbosity == Verbosity::Verbose) {
                console::printf("Scritto il file %s (%d pattern)\n", outcome.fileName.c_str(), set.size);
            }
        }
        return 0;
    }

    const ScriptedRun& run_;
    std::ostream& out_;
    std::ostream& err_;
    PolygonList polygons_;
};

}  // namespace

int runScripted(const ScriptedRun& run, std::ostream& out, std::ostream& err) { return Run(run, out, err).go(); }
