// One cairo surface per format: an image surface written out as PNG, or an
// SVG or PDF surface that writes as it is drawn.
#include "plot/picture_output.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>

#include "common/allocation.hpp"
#include "plot/picture.hpp"
#include "plot/picture_file.hpp"
#include "plot/picture_layout.hpp"

namespace {

constexpr const char* kOutOfMemory = "memoria insufficiente";

bool endsWith(const std::string& name, const char* extension) {
    const std::string wanted(extension);
    if (name.size() <= wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[name.size() - wanted.size() + i]);
        if (std::tolower(c) != wanted[i]) return false;
    }
    return true;
}

// The surface to draw on; a PNG's pixels in canvas, which must outlive it.
cairo_surface_t* surfaceFor(PictureFormat format, int side, PictureFile& file,
                            allocation::Array<unsigned char>& canvas) {
    switch (format) {
    case PictureFormat::Svg: {
        cairo_surface_t* surface = cairo_svg_surface_create_for_stream(PictureFile::write, &file, side, side);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
        return surface;
    }
    case PictureFormat::Pdf:
        return cairo_pdf_surface_create_for_stream(PictureFile::write, &file, side, side);
    case PictureFormat::Png:
        break;
    }
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, side);
    canvas = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(stride) * side);
    if (!canvas) return nullptr;
    return cairo_image_surface_create_for_data(canvas.get(), CAIRO_FORMAT_RGB24, side, side, stride);
}

struct DestroySurface {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct DestroyContext {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

std::optional<PictureFormat> formatOfName(const std::string& name) {
    if (endsWith(name, ".png")) return PictureFormat::Png;
    if (endsWith(name, ".svg")) return PictureFormat::Svg;
    if (endsWith(name, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

PictureOutcome writePicture(const PlotInputs& inputs, int side, PictureFormat format, const std::string& output) {
    PictureFile file(output);
    if (!file.create()) return {false, file.reason()};
    allocation::Array<unsigned char> canvas;
    const std::unique_ptr<cairo_surface_t, DestroySurface> surface(surfaceFor(format, side, file, canvas));
    if (!surface) return {false, kOutOfMemory};
    const std::unique_ptr<cairo_t, DestroyContext> cr(cairo_create(surface.get()));
    if (!drawPicture(cr.get(), layoutFor(side), inputs)) return {false, kOutOfMemory};
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        if (format == PictureFormat::Png) {
            status = cairo_surface_write_to_png_stream(surface.get(), PictureFile::write, &file);
        } else {
            cairo_surface_finish(surface.get());
            status = cairo_surface_status(surface.get());
        }
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        return {false, file.reason().empty() ? cairo_status_to_string(status) : file.reason()};
    }
    if (!file.commit()) return {false, file.reason()};
    return {true, {}};
}

void releaseDrawingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
