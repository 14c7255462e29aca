// The order of drawing: the dense sets as one raster, then the training dots
// under the test dots, then the outlines, the frame and the legend over them.
// One cairo surface per format, every status checked: an image surface
// whose pixels png_writer encodes, or an SVG or PDF surface that writes as
// it is drawn, in a child process of its own.
#include "plot/picture_output.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "common/allocation.hpp"
#include "common/file_names.hpp"
#include "files/output_file.hpp"
#include "plot/drawing_process.hpp"
#include "plot/overlay_drawing.hpp"
#include "plot/point_drawing.hpp"
#include "plot/picture_style.hpp"
#include "plot/png_writer.hpp"

namespace {

constexpr const char* kOutOfMemory = "memoria insufficiente";

bool hasExtension(const std::string& name, std::string_view extension) {
    return name.size() > extension.size() && endsWithIgnoringCase(name, extension);
}


// cairo's write function's closure: where the bytes go (a file or memory),
// and memory that ran out inside it, which cannot cross cairo's C code as an
// exception.
struct PictureSink {
    std::function<void(std::string_view)> write;
    bool outOfMemory = false;
};

// A failed write to a file shows when the file is finished: the file keeps
// its reason.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PictureSink*>(closure);
    try {
        sink->write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (const std::bad_alloc&) {
        sink->outOfMemory = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// cairo's failures in the program's words.
std::string reasonOf(cairo_status_t status) {
    if (status == CAIRO_STATUS_NO_MEMORY) return kOutOfMemory;
    return std::string("errore di cairo: ") + cairo_status_to_string(status);
}

struct DestroySurface {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct DestroyContext {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, DestroySurface>;

// Draws the picture on surface, perhaps one in error; the reason when that fails.
std::optional<std::string> drawOn(cairo_surface_t* surface, const PictureDrawing& draw, int side) {
    cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) return reasonOf(status);
    const std::unique_ptr<cairo_t, DestroyContext> cr(cairo_create(surface));
    status = cairo_status(cr.get());
    if (status != CAIRO_STATUS_SUCCESS) return reasonOf(status);
    if (!draw(cr.get(), layoutFor(side))) return kOutOfMemory;
    status = cairo_status(cr.get());
    if (status != CAIRO_STATUS_SUCCESS) return reasonOf(status);
    return std::nullopt;
}

// Draws the picture on pixels of its own and encodes them into the file.
std::optional<std::string> drawPng(PictureSink& sink, const PictureDrawing& draw, int side) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, side);
    // The pixels outlive the surface over them.
    const auto canvas = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(stride) * side);
    if (!canvas) return kOutOfMemory;
    const Surface surface(cairo_image_surface_create_for_data(canvas.get(), CAIRO_FORMAT_RGB24, side, side, stride));
    if (std::optional<std::string> reason = drawOn(surface.get(), draw, side)) return reason;
    cairo_surface_flush(surface.get());
    const PngOutcome png = writePng(surface.get(), [&sink](std::string_view bytes) {
        return writeToFile(&sink, reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<unsigned int>(bytes.size())) == CAIRO_STATUS_SUCCESS;
    });
    if (png.outOfMemory && !sink.outOfMemory) return kOutOfMemory;
    if (!png.written && !png.reason.empty()) return "errore di libpng: " + png.reason;
    return std::nullopt;
}

// cairo's write function in the drawing's child: the bytes go to the parent.
cairo_status_t sendBlock(void* closure, const unsigned char* data, unsigned int length) {
    const auto& send = *static_cast<const BlockSender*>(closure);
    return send(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                : CAIRO_STATUS_WRITE_ERROR;
}

// Draws the picture as SVG or PDF, whose surface writes as it is drawn and
// when it is finished, and sends its bytes.
std::optional<std::string> drawVector(const BlockSender& send, const PictureDrawing& draw, int side,
                                      PictureFormat format) {
    void* const closure = const_cast<BlockSender*>(&send);
    const Surface surface(format == PictureFormat::Svg
                              ? cairo_svg_surface_create_for_stream(sendBlock, closure, side, side)
                              : cairo_pdf_surface_create_for_stream(sendBlock, closure, side, side));
    if (format == PictureFormat::Svg) cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    if (std::optional<std::string> reason = drawOn(surface.get(), draw, side)) return reason;
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) return reasonOf(status);
    return std::nullopt;
}

// Draws and writes the picture into the created file; the reason when that
// fails. cairo 1.16 does not survive every allocation its SVG and PDF
// surfaces fail to make (it may dereference what it never had when such a
// surface is finished), so those are drawn in a child process, where a signal
// ends only the child; the PNG is drawn here, its every failure checked.
std::optional<std::string> drawInto(PictureSink& sink, const PictureDrawing& draw, int side, PictureFormat format) {
    std::optional<std::string> reason;
    if (format == PictureFormat::Png) {
        reason = drawPng(sink, draw, side);
    } else {
        reason = drawInChild(
            [&](const BlockSender& send) { return drawVector(send, draw, side, format); },
            [&sink](std::string_view bytes) {
                return writeToFile(&sink, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())) == CAIRO_STATUS_SUCCESS;
            });
    }
    if (sink.outOfMemory) throw std::bad_alloc();
    return reason;
}

}  // namespace

bool drawPicture(cairo_t* cr, const PictureLayout& layout, const PlotInputs& inputs) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    LegendContent legend;
    legend.polygons = inputs.polygonCount();
    std::vector<const PatternSet*> dense;
    std::vector<const PatternSet*> sparse;
    for (SetKind kind : {SetKind::Training, SetKind::Test}) {
        for (const NamedPatternSet& named : inputs.sets) {
            if (named.set.kind != kind) continue;
            (drawnAsRaster(layout, named.set) ? dense : sparse).push_back(&named.set);
            long long& points = kind == SetKind::Training ? legend.trainingPoints : legend.testPoints;
            points = (points < 0 ? 0 : points) + named.set.size;
        }
    }
    if (!drawRasterSets(cr, layout, dense)) return false;
    for (const PatternSet* set : sparse) {
        if (!drawDotSet(cr, layout, *set)) return false;
    }
    drawPolygons(cr, layout, inputs.polygons.head());
    drawAxes(cr, layout);
    drawTitle(cr, layout, titleOf(inputs));
    drawLegend(cr, layout, legend);
    return true;
}

std::optional<PictureFormat> formatOfName(const std::string& name) {
    if (hasExtension(name, ".png")) return PictureFormat::Png;
    if (hasExtension(name, ".svg")) return PictureFormat::Svg;
    if (hasExtension(name, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

std::string titleOf(const PlotInputs& inputs) {
    std::string title;
    for (const NamedPatternSet& named : inputs.sets) title += (title.empty() ? "" : " + ") + named.name;
    if (!inputs.polygonFile.empty()) title += (title.empty() ? "poligoni di " : ", poligoni di ") + inputs.polygonFile;
    return title;
}

PictureOutcome writePicture(const PlotInputs& inputs, int side, PictureFormat format, const std::string& output) {
    return writeDrawing([&inputs](cairo_t* cr, const PictureLayout& layout) { return drawPicture(cr, layout, inputs); },
                        side, format, output);
}

PictureOutcome writeDrawing(const PictureDrawing& draw, int side, PictureFormat format, const std::string& output) {
    OutputFile file(output);
    if (!file.create()) {
        return {false, file.failure() == OutputFile::Failure::OutOfMemory ? kOutOfMemory : file.reason()};
    }
    PictureSink sink{[&file](std::string_view bytes) { file.write(bytes); }};
    if (const std::optional<std::string> reason = drawInto(sink, draw, side, format)) {
        file.abandon();
        return {false, *reason};
    }
    if (!file.finish()) return {false, file.reason()};
    return {true, {}};
}

PictureOutcome drawingBytes(const PictureDrawing& draw, int side, PictureFormat format, std::string& bytes) {
    bytes.clear();
    PictureSink sink{[&bytes](std::string_view more) { bytes.append(more); }};
    if (const std::optional<std::string> reason = drawInto(sink, draw, side, format)) {
        bytes.clear();
        return {false, *reason};
    }
    return {true, {}};
}

void releaseDrawingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
