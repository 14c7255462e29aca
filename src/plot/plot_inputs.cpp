// Reads the inputs of a picture in the order of the command line, and checks
// that they belong together.
#include "plot/plot_inputs.hpp"

#include <utility>

#include "common/exit_status.hpp"
#include "console/run_end.hpp"
#include "formats/pattern_files.hpp"
#include "polygons/polygon_input.hpp"

namespace {

// Loads the polygon file first, if one is named, then each pattern file, into the caller's inputs,
// and stops at the first failure with a message and an exit status. Each set is compared with the
// first one kept, and the polygon file with that set once all are loaded. A refusal leaves in
// inputs whatever was stored before it.
InputsRefusal refusal(std::string_view program, const std::string& what) {
    return {true, std::string(program) + ": " + what + "\n", ExitStatus::NotWritten};
}

std::string polygonsOf(int count) { return std::to_string(count) + (count == 1 ? " poligono" : " poligoni"); }

}  // namespace

InputsRefusal readPlotInputs(const std::vector<std::string>& patternFiles, const std::string& polygonFile,
                             PlotInputs& inputs, std::string_view program) {
    if (!polygonFile.empty()) {
        PolygonFileRead read = readPolygonFile(polygonFile);
        // Anything short of a complete read ends here, before inputs is touched, with the status
        // that runEndOf gives.
        if (read.input != PolygonInput::Complete) {
            const RunEnd end = runEndOf(read.input);
            return {true, read.text + end.text, end.status};
        }
        inputs.polygons = std::move(read.polygons);
        inputs.polygonFile = polygonFile;
    }
    for (const std::string& name : patternFiles) {
        NamedPatternSet named{name, {}};
        const PatternReadOutcome outcome = readPatternFile(name, named.set);
        if (!outcome.read) return refusal(program, outcome.refusal);
        // The first set has nothing to be compared with and fixes the number of outputs for the
        // rest.
        if (!inputs.sets.empty() && named.set.outputUnits != inputs.sets.front().set.outputUnits) {
            const NamedPatternSet& first = inputs.sets.front();
            return refusal(program, name + ": i pattern hanno " + polygonsOf(named.set.polygons()) + ", quelli di " +
                           first.name + " " + polygonsOf(first.set.polygons()));
        }
        inputs.sets.push_back(std::move(named));
    }
    // Without sets polygonCount() falls back on the polygon file itself, so there is nothing to
    // compare; 4 polygons against sets of 3 are refused.
    if (!polygonFile.empty() && !inputs.sets.empty() && inputs.polygons.count() != inputs.polygonCount()) {
        const NamedPatternSet& first = inputs.sets.front();
        return refusal(program, polygonFile + ": " + polygonsOf(inputs.polygons.count()) + ", ma i pattern di " + first.name +
                       " hanno " + polygonsOf(first.set.polygons()));
    }
    return {};
}
