#pragma once
// Draws the whole picture of the inputs with cairo, in the order that keeps
// every part visible, and writes it as PNG, SVG or PDF, the format chosen by
// the output's extension, through the program's one way of replacing a file.

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

#include "plot/picture_style.hpp"
#include "plot/plot_inputs.hpp"

enum class PictureFormat { Png, Svg, Pdf };

// Returns the format of ".png", ".svg" or ".pdf" at the end of name, in any
// case; none for a name that is the extension alone.
std::optional<PictureFormat> formatOfName(const std::string& name);

// Returns the picture's title: the file names of the sets, and the polygon
// file's.
std::string titleOf(const PlotInputs& inputs);

// Draws the whole picture of the inputs on cr, laid out by layout: the
// dense sets as one raster, the training dots under the test dots, then the
// outlines, the frame, the title and the legend. False when memory ran out.
bool drawPicture(cairo_t* cr, const PictureLayout& layout, const PlotInputs& inputs);

struct PictureOutcome {
    bool written = false;
    std::string reason;  // why not, in Italian or in the system's words, when not
};

// Draws the inputs on a picture of side pixels (points for PDF) and writes
// it to output through an OutputFile, as a pattern file is written: through symbolic links,
// a device in place, and otherwise under the name only once it is complete.
// A picture not written leaves nothing, and the file that had the name as
// it was. Throws std::bad_alloc where the standard containers or cairo's
// write function ran out of memory; the file is then gone as well.
PictureOutcome writePicture(const PlotInputs& inputs, int side, PictureFormat format, const std::string& output);

// Any picture: draw paints it whole on cr, laid out for its side, and
// returns false where memory ran out.
using PictureDrawing = std::function<bool(cairo_t* cr, const PictureLayout& layout)>;

// Writes the picture that draw paints as writePicture writes the inputs'
// (SVG and PDF drawn in a child process, so draw must not rely on what
// this process's other threads hold).
PictureOutcome writeDrawing(const PictureDrawing& draw, int side, PictureFormat format, const std::string& output);

// Draws the picture that draw paints into bytes in memory, as writeDrawing
// would write it; bytes is left empty when it is not drawn.
PictureOutcome drawingBytes(const PictureDrawing& draw, int side, PictureFormat format, std::string& bytes);

// Releases what cairo and fontconfig keep for the whole process, the fonts
// found and loaded, so that a memory checker sees only the program's own
// memory at the end.
// REQUIRES: no picture is being drawn; call last.
void releaseDrawingCaches();
