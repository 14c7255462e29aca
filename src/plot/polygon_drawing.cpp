// Outlines first, then every number, so that no outline crosses a number;
// lengths in units of the picture's side.
#include "plot/polygon_drawing.hpp"

#include <algorithm>
#include <string>

#include "plot/palette.hpp"
#include "plot/picture_text.hpp"

namespace {

void outlinePath(cairo_t* cr, const PictureLayout& layout, const Poligono* polygon) {
    cairo_new_path(cr);
    // On the fresh path the first cairo_line_to finds no current point and so acts as a move to
    // the first vertex.
    walkRing(polygon->vertici,
             [&](const Vertice* vertex) { cairo_line_to(cr, layout.xOf(vertex->x), layout.yOf(vertex->y)); });
    cairo_close_path(cr);
}

}  // namespace

void drawPolygons(cairo_t* cr, const PictureLayout& layout, const Poligono* head) {
    // With a unit of 10 the outline is 3 wide; below a unit of 5 the floor of 1.5 holds.
    const double width = std::max(1.5, 0.3 * layout.unit);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    int number = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
        outlinePath(cr, layout, polygon);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // A stroke is centred on its path, so the halo shows half the extra width on either side:
        // at a unit of 10 it is 7 wide under a line of 3, leaving 2 each side.
        cairo_set_line_width(cr, width + 2 * std::max(1.0, 0.2 * layout.unit));
        cairo_stroke_preserve(cr);
        const Colour colour = polygonColour(number);
        cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    const TextStyle style{2.2 * layout.unit, Align::Centre, Weight::Bold};
    // Counting again from 1 gives each polygon the number that chose its colour.
    number = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
        double x = 0;
        double y = 0;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            x += vertex->x;
            y += vertex->y;
        });
        // The sums become the mean of the vertices, so nVertici must match the ring's length.
        x /= polygon->nVertici;
        y /= polygon->nVertici;
        // Cairo's y grows downwards, so adding half a digit's height centres the number on the
        // point.
        drawHaloText(cr, std::to_string(number), layout.xOf(x), layout.yOf(y) + digitHeight(style.size) / 2, style);
    }
    cairo_restore(cr);
}
