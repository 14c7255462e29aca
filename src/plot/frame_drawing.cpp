// Axes and title in black, every length in units of the picture's side so
// that they keep their proportions at any size.
#include "plot/frame_drawing.hpp"

#include <algorithm>

#include "plot/picture_text.hpp"

namespace {

// Tick k stands at k / 4, so this count, the divisor 4 in drawAxes and the order of the texts must
// change together.
constexpr int kTicks = 5;
constexpr const char* kTickTexts[kTicks] = {"0", "0.25", "0.5", "0.75", "1"};

}  // namespace

void drawAxes(cairo_t* cr, const PictureLayout& layout) {
    const double u = layout.unit;
    const double left = layout.frameLeft;
    const double top = layout.frameTop;
    const double bottom = top + layout.frameSide;
    // The lower limit matters on small pictures: at side 300 the unit is 3 and 0.8 * u gives 2.4,
    // so the tick takes 3.
    const double tick = std::max(3.0, 0.8 * u);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, std::max(1.0, 0.15 * u));
    // Frame and ticks gather in one path for a single stroke. xOf and yOf count the inset, so the
    // ticks for 0 and 1 stand a little inside the frame's corners.
    cairo_rectangle(cr, left, top, layout.frameSide, layout.frameSide);
    for (int k = 0; k < kTicks; ++k) {
        const double value = k / 4.0;
        cairo_move_to(cr, layout.xOf(value), bottom);
        cairo_line_to(cr, layout.xOf(value), bottom + tick);
        cairo_move_to(cr, left, layout.yOf(value));
        cairo_line_to(cr, left - tick, layout.yOf(value));
    }
    cairo_stroke(cr);

    const double size = 1.8 * u;
    const double digit = digitHeight(size);
    for (int k = 0; k < kTicks; ++k) {
        const double value = k / 4.0;
        drawText(cr, kTickTexts[k], layout.xOf(value), bottom + tick + 0.6 * u + digit, {size, Align::Centre});
        drawText(cr, kTickTexts[k], left - tick - 0.6 * u, layout.yOf(value) + digit / 2, {size, Align::Right});
    }
    const double middle = layout.xOf(0.5);
    drawText(cr, "X", middle, bottom + tick + 2 * digit + 2.2 * u, {size, Align::Centre, Weight::Bold});
    drawText(cr, "Y", 2 * u, layout.yOf(0.5) + digit / 2, {size, Align::Centre, Weight::Bold});
    cairo_restore(cr);
}

void drawTitle(cairo_t* cr, const PictureLayout& layout, std::string_view title) {
    const double u = layout.unit;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Centred on the whole picture, not on the frame, whose middle lies further left. The width
    // passed leaves 2 * u at each edge: 960 at side 1000.
    drawText(cr, title, layout.side / 2, 4.2 * u, {2.4 * u, Align::Centre, Weight::Bold, layout.side - 4 * u});
    cairo_restore(cr);
}
