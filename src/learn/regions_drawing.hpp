#pragma once
// The decision regions of a net as a picture, drawn with poligoni-plot's
// drawing: each pixel of the unit square in the light colour of what the net
// says there (the polygon's colour, grey for no polygon, dark for several,
// white where no output is on), the polygons' outlines on top, the test
// points in their own colours with the wrongly classified ones crossed out,
// then the frame, the title and the legend.

#include <cairo.h>

#include <string>

#include "pattern_reading/pattern_set.hpp"
#include "plot/picture_output.hpp"
#include "polygons/polygon.hpp"
#include "training/network.hpp"

struct RegionsInputs {
    const Network* network = nullptr;
    const Poligono* polygons = nullptr;  // the outlines; none without a polygon file
    const PatternSet* test = nullptr;    // the points shown; none without a test set
    std::string title;
};

// Draws the regions on cr. False when memory ran out.
// REQUIRES: inputs.network; the test set, when given, has the net's outputs.
bool drawRegions(cairo_t* cr, const PictureLayout& layout, const RegionsInputs& inputs);

// Writes the picture of side pixels to output as writePicture writes its own.
PictureOutcome writeRegionsPicture(const RegionsInputs& inputs, int side, PictureFormat format,
                                   const std::string& output);
