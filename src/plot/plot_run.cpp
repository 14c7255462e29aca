// Options, then the inputs, then the picture; the first failure ends the run
// before anything is written.
#include "plot/plot_run.hpp"

#include <iostream>
#include <new>

#include "plot/plot_inputs.hpp"
#include "plot/plot_options.hpp"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;
constexpr int kExitUsage = 2;

int plot(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    PlotOptions options;
    const OptionsOutcome parsed = parsePlotOptions(argc, argv, options);
    switch (parsed.kind) {
    case OptionsOutcome::Kind::Help:
        out << plotHelpText();
        return kExitWritten;
    case OptionsOutcome::Kind::Version:
        out << plotVersionText();
        return kExitWritten;
    case OptionsOutcome::Kind::Usage:
        err << "poligoni-plot: " << parsed.problem << "\nProvare 'poligoni-plot --help' per maggiori informazioni.\n";
        return kExitUsage;
    case OptionsOutcome::Kind::Run:
        break;
    }

    PlotInputs inputs;
    const InputsRefusal refusal = readPlotInputs(options.patternFiles, options.polygonFile, inputs);
    if (refusal.refused) {
        err << refusal.message;
        return refusal.exitStatus;
    }
    const PictureOutcome outcome = writePicture(inputs, options.side, options.format, options.output);
    if (!outcome.written) {
        err << "poligoni-plot: impossibile scrivere " << options.output << ": " << outcome.reason << "\n";
        return kExitNotWritten;
    }
    return kExitWritten;
}

}  // namespace

int runPlot(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Memory that the standard containers cannot have ends the run like any
    // other memory that runs out; the picture's temporary file goes with it.
    try {
        return plot(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
        err << "poligoni-plot: memoria insufficiente\n";
        return kExitNotWritten;
    }
}
