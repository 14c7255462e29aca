// Makes the scripted run: it reads the polygons from the file, then makes each
// set and writes its files; faults go to the error stream, the listing and
// the files written to the output.
#include "command_line/scripted_run.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line/ordered_writes.hpp"
#include "common/exit_status.hpp"
#include "common/formatted_text.hpp"
#include "console/progress_line.hpp"
#include "console/run_end.hpp"
#include "formats/set_files.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "writers/write_failure.hpp"

namespace {

// Carries one run from the polygons already read to its exit status. It keeps references to the
// request and both streams, so these must outlive it, and go() moves the polygons in before any
// write can look at them.
class Run {
public:
    Run(const ScriptedRun& run, const std::function<void(const WriteOutcome&)>& written, std::ostream& out,
        std::ostream& err)
        : run_(run), written_(written), out_(out), err_(err) {}

    ExitStatus go(PolygonFileRead read) {
        // Printed whatever the reading's result, so a complete reading that still has something to
        // say is heard as well.
        err_ << read.text;
        if (read.input != PolygonInput::Complete) return endWith(runEndOf(read.input));
        polygons_ = std::move(read.polygons);
        if (run_.verbosity == Verbosity::Verbose) out_ << VisPol(polygons_.head(), polygons_.count());
        std::vector<FileWrite> files;
        // Runs parallel to files: addFiles appends to both together, so patterns[i] belongs to
        // files[i]. With both sets in two formats, entries 0 and 1 are the training set's, 2 and 3
        // the test set's.
        std::vector<int> patterns;  // in each file
        // Both sets are declared outside the ifs so that they last until writeInOrder has
        // returned, since the calls stored in files run only there.
        std::optional<TrainingSet> training;
        std::optional<TestSet> test;
        if (run_.trainingName) {
            training = makeTrainingSet(run_.nx, run_.ny);
            addFiles(files, patterns, *run_.trainingName, *training);
        }
        if (run_.testName) {
            test = makeTestSet(run_.nx, run_.ny, run_.fraction, seedOrClock(run_.seed));
            addFiles(files, patterns, *run_.testName, *test);
        }
        // This callback runs on the calling thread, in the files' order, so it uses out_ and
        // patterns without a lock.
        const WriteOutcome outcome = writeInOrder(files, progress_, [&](int i, const WriteOutcome& written) {
            if (run_.verbosity == Verbosity::Verbose) {
                out_ << formattedText("Scritto il file %s (%d pattern)\n", written.fileName.c_str(), patterns[i]);
            }
            // Empty when the run reads its own polygon file; calling an empty std::function would
            // throw.
            if (written_) written_(written);
        });
        // Tested before written(), because a write that ran out of memory is also not written and
        // would otherwise end as NotWritten instead of Aborted.
        if (outcome.kind == WriteOutcome::Kind::OutOfMemory) return endWith({outOfMemoryText(), ExitStatus::Aborted});
        if (!outcome.written()) return endWith({writeFailureText(outcome), ExitStatus::NotWritten});
        return ExitStatus::Done;
    }

private:
    ExitStatus endWith(const RunEnd& end) {
        err_ << end.text;
        return end.status;
    }

    // Adds the set's files in the table's order: SNNS then MATLAB, as the dialogue
    // writes them, and after them CSV, NumPy and svmlight.
    void addFiles(std::vector<FileWrite>& files, std::vector<int>& patterns, const std::string& baseName,
                  const SetOfFile& set) {
        for (const FileFormat& format : fileFormats()) {
            if (!run_.formats.has(format.kind)) continue;
            patterns.push_back(set.size);
            // The call runs after addFiles has returned, perhaps on a second thread, so it keeps
            // its own copies of the kind, the name and the set. Through this it reaches polygons_,
            // which must not change while files are being written.
            files.push_back({fileNameOf(format.kind, baseName),
                             [this, kind = format.kind, baseName, set](WriteProgress* progress) {
                                 return writeSetFile(kind, baseName, polygons_.view(), set, progress);
                             }});
        }
    }

    const ScriptedRun& run_;
    std::function<void(const WriteOutcome&)> written_;
    std::ostream& out_;
    std::ostream& err_;
    PolygonList polygons_;
    ProgressLine progress_;
};

}  // namespace

ExitStatus runScripted(const ScriptedRun& run, std::ostream& out, std::ostream& err) {
    // The temporary Run lives to the end of the full expression, hence until go() and all its
    // writes are over.
    return Run(run, {}, out, err).go(readPolygonFile(run.polygonFile));
}

ExitStatus runScripted(const ScriptedRun& run, PolygonFileRead polygons,
                       const std::function<void(const WriteOutcome&)>& written, std::ostream& out,
                       std::ostream& err) {
    return Run(run, written, out, err).go(std::move(polygons));
}
