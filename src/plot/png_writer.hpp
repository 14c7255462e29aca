#pragma once
// Encodes the PNG of a drawn image surface with libpng here rather than by
// cairo: libpng reports memory that runs out by jumping back to its caller,
// and only a caller that set the jump itself can take that back safely.

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

// Takes the next bytes of the PNG; false when they cannot be written.
using PngBytes = std::function<bool(std::string_view bytes)>;

struct PngOutcome {
    bool written = false;
    bool outOfMemory = false;
    std::string reason;  // libpng's words for any other failure
};

// Writes the 8-bit RGB PNG of image, a finished CAIRO_FORMAT_RGB24 image
// surface, row by row to bytes. Nothing is printed.
PngOutcome writePng(cairo_surface_t* image, const PngBytes& bytes);
