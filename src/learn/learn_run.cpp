// The run in its order: the command, the sets, each output checked to be
// creatable, the training, then the files; the first failure ends it.
#include "learn/learn_run.hpp"

#include <iostream>
#include <new>
#include <string_view>

#include "common/exit_status.hpp"
#include "common/project.hpp"
#include "console/run_end.hpp"
#include "files/output_file.hpp"
#include "learn/file_clashes.hpp"
#include "learn/learn_options.hpp"
#include "learn/regions_drawing.hpp"
#include "learn/training_progress.hpp"
#include "options/option_reader.hpp"
#include "plot/plot_inputs.hpp"
#include "polygons/polygon_input.hpp"
#include "sets/pattern_sets.hpp"
#include "training/engine_sets.hpp"
#include "training/network_files.hpp"
#include "training/trainer.hpp"
#include "training/training_summary.hpp"

namespace {

// Carries one command line through to a trained network's files. readSets fills a LearnSets, train
// gets pointers into it, and the trained network then feeds the picture and both network writers.
// Stages report through a Refusal, where Done means go on and any other status comes with the text
// to print. The LearnSets must stay in place until the picture is drawn, since both the trainer's
// sets and the drawing's inputs point into it.
constexpr std::string_view kProgram = "poligoni-learn";

// test stays empty when neither a second pattern file nor a positive fraction asks for one; the
// trainer and the drawing then get a null pointer.
struct LearnSets {
    PatternSet training;
    std::optional<PatternSet> test;
    PolygonList polygons;
    std::string title;   // what the picture names
    std::string notice;  // of sets held as a sample of their patterns
};

// The status a run ends with, and what it says on the error stream.
struct Refusal {
    ExitStatus exitStatus = ExitStatus::Done;
    std::string message;
};

// Adds the program's name and the line end, so callers pass bare text: "memoria insufficiente"
// becomes "poligoni-learn: memoria insufficiente" and a newline.
Refusal refused(std::string_view message, ExitStatus exitStatus = ExitStatus::NotWritten) {
    return {exitStatus, std::string(kProgram) + ": " + std::string(message) + "\n"};
}

Refusal readSets(const LearnOptions& options, LearnSets& sets) {
    if (options.nx) {
        PolygonFileRead read = readPolygonFile(options.polygonFile);
        // The status comes from runEndOf, not from refused, so an unusable polygon file can end
        // the run with something other than NotWritten.
        if (read.input != PolygonInput::Complete) {
            const RunEnd end = runEndOf(read.input);
            return {end.status, read.text + end.text};
        }
        sets.polygons = std::move(read.polygons);
        sets.title = "poligoni di " + options.polygonFile;
        if (!makeGridSet(sets.polygons, *options.nx, options.ny, sets.training)) return refused("memoria insufficiente");
        // The sets made here hold their sample only: the notice is the run's.
        const int outputs = sets.polygons.count() + 1;
        // The size given is the whole grid's, so 200 by 100 counts as 20000 patterns. outputs has
        // one for each polygon and a last one for no polygon: 3 polygons give 4.
        sets.notice = sampleNotice("il train set", *options.nx * options.ny, outputs);
        if (options.fraction > 0) {
            // The optional must hold a set before makeDrawnSet fills it through *sets.test.
            sets.test.emplace();
            const TestSet test = makeTestSet(*options.nx, options.ny, options.fraction, options.settings.seed);
            if (!makeDrawnSet(sets.polygons, test, *sets.test)) return refused("memoria insufficiente");
            sets.notice += sampleNotice("il test set", test.size, outputs);
        }
        return {};
    }
    PlotInputs inputs;
    // The refusal's message is passed on as it comes, without refused, because readPlotInputs was
    // already given the program's name.
    const InputsRefusal refusal = readPlotInputs(options.patternFiles, options.polygonFile, inputs, kProgram);
    if (refusal.refused) return {refusal.exitStatus, refusal.message};
    sets.training = std::move(inputs.sets[0].set);
    sets.title = inputs.sets[0].name;
    // With two files the title joins both names, as in "a + b"; with one, test stays empty.
    if (inputs.sets.size() > 1) {
        sets.test = std::move(inputs.sets[1].set);
        sets.title += " + " + inputs.sets[1].name;
    }
    sets.polygons = std::move(inputs.polygons);
    sets.notice = sampleNotice("il train set", sets.training.size, sets.training.outputUnits);
    if (sets.test) sets.notice += sampleNotice("il test set", sets.test->size, sets.test->outputUnits);
    return {};
}

// Creates each output out of sight and drops it again, so that a name that
// cannot be written is refused before the training, not after it.
Refusal checkCreatable(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        OutputFile file(name);
        if (file.create()) {
            file.abandon();
            continue;
        }
        // Running out of memory has a fixed text of its own; for other failures the file's reason
        // is quoted. The first name that fails ends the check.
        const bool memory = file.failure() == OutputFile::Failure::OutOfMemory;
        return refused("impossibile scrivere " + name + ": " + (memory ? "memoria insufficiente" : file.reason()));
    }
    return {};
}

Refusal writtenOrRefused(const WriteOutcome& outcome) {
    if (outcome.written()) return {};
    const std::string reason = outcome.kind == WriteOutcome::Kind::OutOfMemory ? "memoria insufficiente" : outcome.reason;
    return refused("impossibile scrivere " + outcome.fileName + ": " + reason);
}

// Joins the layers' unit counts with dashes: 2, 8 and 4 give "2-8-4". The separator is left out
// only while the text is still empty.
std::string shapeOf(const Network& network) {
    std::string shape;
    for (const int units : network.layerUnits()) shape += (shape.empty() ? "" : "-") + std::to_string(units);
    return shape;
}

// Up to the training, a failure returns at once. After it, failures are kept in refusal instead,
// so that the summary of a finished training is printed even when a file could not be written.
ExitStatus learn(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const LearnCommand command = readLearnCommand(argc, argv);
    switch (command.kind) {
    case LearnCommand::Kind::Help:
        out << learnHelpText();
        return ExitStatus::Done;
    case LearnCommand::Kind::Version:
        out << versionTextOf(kProgram);
        return ExitStatus::Done;
    case LearnCommand::Kind::Usage:
        err << usageError(kProgram, command.problem);
        return ExitStatus::Usage;
    case LearnCommand::Kind::Run:
        break;
    }
    const LearnOptions& options = command.options;
    // An empty text means no clash. This comes before readSets, so clashing names are refused as a
    // usage error before any set is read.
    if (const std::string clash = fileClash(options); !clash.empty()) {
        err << usageError(kProgram, clash);
        return ExitStatus::Usage;
    }
    LearnSets sets;
    if (const Refusal refusal = readSets(options, sets); refusal.exitStatus != ExitStatus::Done) {
        err << refusal.message;
        return refusal.exitStatus;
    }
    const TrainingSets trainingSets{&sets.training, sets.test ? &*sets.test : nullptr};
    if (const std::string problem = setsProblem(trainingSets); !problem.empty()) {
        err << refused(problem).message;
        return ExitStatus::NotWritten;
    }
    // These must be the names written later: the network writers are given only netName, so the
    // extensions are joined here from the shared constants.
    std::vector<std::string> outputs{options.netName + kFannExtension, options.netName + kSnnsNetworkExtension};
    if (!options.picture.empty()) outputs.push_back(options.picture);
    if (const Refusal refusal = checkCreatable(outputs); refusal.exitStatus != ExitStatus::Done) {
        err << refusal.message;
        return refusal.exitStatus;
    }

    // Said before the training, which takes long on such sets.
    err << sets.notice;
    // The progress line goes straight to the descriptor, so a notice still held in the stream's
    // buffer could come out after it.
    err.flush();
    TrainingOutcome outcome;
    int signal = 0;
    {
        // The block ends this object's life before anything more is said: its destructor erases
        // the line and gives the signals back. The signal's number is therefore copied out inside
        // the block.
        TrainingProgress progress;
        outcome = train(trainingSets, options.settings, &progress, progress.stopFlag());
        signal = progress.stoppingSignal();
    }
    // Tested before the signal, so a failed training is reported as such even if a signal came
    // too. The network is dereferenced only past this point.
    if (!outcome.trained()) {
        err << refused(outcome.message).message;
        return ExitStatus::NotWritten;
    }
    // A signal during the last epoch counts as well, even if no epoch was left to skip.
    // endBySignal does not return, so both streams are flushed by hand first.
    if (signal != 0) {
        out.flush();
        err << kProgram << ": addestramento interrotto all'epoca " << outcome.last.epoch << ": nessun file scritto\n";
        err.flush();
        endBySignal(signal);
    }

    // The picture first: it takes longest and is the likeliest to fail, and
    // a failure or a signal during it leaves every old file as it was.
    Refusal refusal;
    if (!options.picture.empty()) {
        RegionsInputs regions;
        regions.network = &*outcome.network;
        regions.polygons = sets.polygons.head();
        regions.test = sets.test ? &*sets.test : nullptr;
        regions.title = "regioni di decisione della rete " + shapeOf(*outcome.network) + " su " + sets.title;
        const PictureOutcome picture = writeRegionsPicture(regions, options.side, options.pictureFormat, options.picture);
        if (!picture.written) refusal = refused("impossibile scrivere " + options.picture + ": " + picture.reason);
    }
    // Noted now, because refusal may still change when the network files are written.
    const bool pictureWritten = refusal.exitStatus == ExitStatus::Done && !options.picture.empty();
    WriteOutcome fann;
    if (refusal.exitStatus == ExitStatus::Done) {
        fann = writeFannFile(options.netName, *outcome.network);
        refusal = writtenOrRefused(fann);
    }
    WriteOutcome snns;
    // Skipped after any earlier failure, so refusal keeps the first one. If this write fails, the
    // FANN file is already written and verbose still lists it.
    if (refusal.exitStatus == ExitStatus::Done) {
        snns = writeSnnsNetworkFile(options.netName, *outcome.network, options.settings.algorithm);
        refusal = writtenOrRefused(snns);
    }
    out << trainingSummary(outcome);
    if (options.verbose) {
        if (pictureWritten) out << "scritto " << options.picture << "\n";
        // A writer that was skipped leaves its outcome without a file name, and the name test
        // keeps it out of the list.
        if (fann.written() && !fann.fileName.empty()) out << "scritto " << fann.fileName << "\n";
        if (snns.written() && !snns.fileName.empty()) out << "scritto " << snns.fileName << "\n";
    }
    err << refusal.message;
    // The summary is what the run was for: lost, the status says so.
    if (!out.flush()) {
        err << kProgram << ": errore nella scrittura dello standard output\n";
        // An earlier refusal keeps its own status.
        if (refusal.exitStatus == ExitStatus::Done) return ExitStatus::NotWritten;
    }
    return refusal.exitStatus;
}

}  // namespace

// Unwinding has already run the destructors when the message is written, so a progress line is
// erased and the signals are restored. Other exceptions pass through.
ExitStatus runLearn(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        return learn(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        err << kProgram << ": memoria insufficiente\n";
        return ExitStatus::NotWritten;
    }
}
