// The net classifies every pixel centre of the frame at once (classifyPoints,
// on several threads), the answers become colours in one raster, and the
// plot's own outlines, dots, axes and legend go on top.
#include "learn/regions_drawing.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/allocation.hpp"
#include "plot/overlay_drawing.hpp"
#include "plot/point_drawing.hpp"
#include "training/set_measure.hpp"

namespace {

// A region's colour is the class colour mixed with this much white, so that
// the points and outlines in the full colours stand out on it.
constexpr double kRegionWhite = 0.6;

Colour lighter(const Colour& colour) {
    const auto mix = [](double channel) { return channel + (1 - channel) * kRegionWhite; };
    return {mix(colour.red), mix(colour.green), mix(colour.blue)};
}

std::uint32_t pixelOf(const Colour& colour) {
    const Rgb rgb = rgbOf(colour);
    return static_cast<std::uint32_t>(rgb.red) << 16 | static_cast<std::uint32_t>(rgb.green) << 8 | rgb.blue;
}

// The colour of what the outputs on say: one polygon alone, several, no
// polygon (only the last output on), or nothing at all.
Colour regionColour(const unsigned char* on, int outputs) {
    int polygonsOn = 0;
    int polygon = 0;
    for (int o = 0; o + 1 < outputs; ++o) {
        if (on[o] == 0) continue;
        ++polygonsOn;
        polygon = o + 1;
    }
    if (polygonsOn == 1) return lighter(polygonColour(polygon));
    if (polygonsOn > 1) return lighter(severalPolygonsColour());
    if (on[outputs - 1] != 0) return lighter(noPolygonColour());
    return {1, 1, 1};
}

struct DestroySurface {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// The raster of the frame's inside, one pixel a classified point.
bool drawRegionRaster(cairo_t* cr, const PictureLayout& layout, const Network& network) {
    const int side = std::max(1, static_cast<int>(layout.frameSide));
    const std::size_t pixels = static_cast<std::size_t>(side) * side;
    const int outputs = network.outputs();
    auto xs = allocation::zeroedArray<double>(pixels);
    auto ys = allocation::zeroedArray<double>(pixels);
    auto on = allocation::zeroedArray<unsigned char>(pixels * outputs);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, side);
    auto data = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(stride) * side);
    if (!xs || !ys || !on || !data) return false;
    // The pixel centres, mapped back to the square (clamped in the inset).
    for (int row = 0; row < side; ++row) {
        const double y = std::clamp(1 - (row + 0.5 - layout.inset) / layout.span(), 0.0, 1.0);
        for (int column = 0; column < side; ++column) {
            const std::size_t k = static_cast<std::size_t>(row) * side + column;
            xs[k] = std::clamp((column + 0.5 - layout.inset) / layout.span(), 0.0, 1.0);
            ys[k] = y;
        }
    }
    if (!classifyPoints(network, xs.get(), ys.get(), static_cast<int>(pixels), on.get())) return false;
    for (int row = 0; row < side; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(data.get() + static_cast<std::size_t>(row) * stride);
        for (int column = 0; column < side; ++column) {
            const std::size_t k = static_cast<std::size_t>(row) * side + column;
            line[column] = pixelOf(regionColour(on.get() + k * outputs, outputs));
        }
    }
    const std::unique_ptr<cairo_surface_t, DestroySurface> raster(
        cairo_image_surface_create_for_data(data.get(), CAIRO_FORMAT_RGB24, side, side, stride));
    cairo_save(cr);
    cairo_set_source_surface(cr, raster.get(), layout.frameLeft, layout.frameTop);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, layout.frameLeft, layout.frameTop, side, side);
    cairo_fill(cr);
    cairo_restore(cr);
    // An SVG or PDF surface may keep the raster until it is finished itself:
    // finishing the raster first makes it take its own copy of the pixels.
    cairo_surface_finish(raster.get());
    return cairo_status(cr) != CAIRO_STATUS_NO_MEMORY;
}

// A black cross on a white halo over each test point the net gets wrong.
bool markWrongPoints(cairo_t* cr, const PictureLayout& layout, const Network& network, const PatternSet& test) {
    const int outputs = network.outputs();
    auto on = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(test.size) * outputs);
    if (!on) return false;
    if (!classifyPoints(network, test.xs.get(), test.ys.get(), test.size, on.get())) return false;
    const DotStyle style = dotStyleFor(test.size, layout.span());
    const double arm = std::max(2.0, 1.3 * style.radius);
    for (int k = 0; k < test.size; ++k) {
        const unsigned char* wanted = test.outputsOf(k);
        const unsigned char* got = on.get() + static_cast<std::size_t>(k) * outputs;
        if (std::equal(wanted, wanted + outputs, got)) continue;
        const double x = layout.xOf(test.xs[k]);
        const double y = layout.yOf(test.ys[k]);
        cairo_move_to(cr, x - arm, y - arm);
        cairo_line_to(cr, x + arm, y + arm);
        cairo_move_to(cr, x - arm, y + arm);
        cairo_line_to(cr, x + arm, y - arm);
    }
    const double width = std::max(1.0, 0.25 * layout.unit);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3 * width);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace

bool drawRegions(cairo_t* cr, const PictureLayout& layout, const RegionsInputs& inputs) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (!drawRegionRaster(cr, layout, *inputs.network)) return false;
    LegendContent legend;
    legend.polygons = inputs.network->outputs() - 1;
    if (inputs.test != nullptr && inputs.test->size > 0) {
        legend.testPoints = inputs.test->size;
        if (!drawnAsRaster(layout, *inputs.test) && !drawDotSet(cr, layout, *inputs.test)) return false;
        if (!markWrongPoints(cr, layout, *inputs.network, *inputs.test)) return false;
    }
    drawPolygons(cr, layout, inputs.polygons);
    drawAxes(cr, layout);
    drawTitle(cr, layout, inputs.title);
    drawLegend(cr, layout, legend);
    return true;
}

PictureOutcome writeRegionsPicture(const RegionsInputs& inputs, int side, PictureFormat format,
                                   const std::string& output) {
    return writeDrawing([&inputs](cairo_t* cr, const PictureLayout& layout) { return drawRegions(cr, layout, inputs); },
                        side, format, output);
}
