#pragma once
// The picture written as PNG, SVG or PDF, the format chosen by the output's
// extension, all three drawn with cairo.

#include <optional>
#include <string>

#include "plot/plot_inputs.hpp"

enum class PictureFormat { Png, Svg, Pdf };

// The format of ".png", ".svg" or ".pdf" at the end of name, in any case.
std::optional<PictureFormat> formatOfName(const std::string& name);

struct PictureOutcome {
    bool written = false;
    std::string reason;  // why not, when not
};

// Draws the inputs on a picture of side pixels (points for PDF) and writes
// it to output.
PictureOutcome writePicture(const PlotInputs& inputs, int side, PictureFormat format, const std::string& output);

// Releases what cairo and fontconfig keep for the whole process, the fonts
// found and loaded, so that a memory checker sees only the program's own
// memory at the end.
// REQUIRES: no picture is being drawn; call last.
void releaseDrawingCaches();
