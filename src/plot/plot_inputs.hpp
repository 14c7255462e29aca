#pragma once
// Holds what a picture is drawn from: the pattern sets, each with the name of
// its file, and the polygons of the polygon file when one is given; read and
// checked against each other before anything is drawn.

#include <string>
#include <string_view>
#include <vector>

#include "common/exit_status.hpp"
#include "pattern_reading/pattern_set.hpp"
#include "polygons/polygon.hpp"

struct NamedPatternSet {
    std::string name;
    PatternSet set;
};

struct PlotInputs {
    std::vector<NamedPatternSet> sets;
    std::string polygonFile;  // empty when none is given
    PolygonList polygons;

    // Returns how many polygons the picture shows: the sets' outputs tell,
    // else the polygon file.
    int polygonCount() const { return sets.empty() ? polygons.count() : sets.front().set.polygons(); }
};

// Why the inputs cannot be drawn, as the run reports it.
struct InputsRefusal {
    bool refused = false;
    std::string message;  // printed as it is
    ExitStatus exitStatus = ExitStatus::Done;
};

// Reads the polygon file (with the program's own reader, whose messages go to
// the console) and then every pattern file in order. The sets must have the
// same number of outputs, and that number must be the polygon file's
// polygons plus one. A refusal begins with the program's name.
InputsRefusal readPlotInputs(const std::vector<std::string>& patternFiles, const std::string& polygonFile,
                             PlotInputs& inputs, std::string_view program = "poligoni-plot");
