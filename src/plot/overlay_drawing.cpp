// Outlines first, then every number, so that no outline crosses a number;
// the axes and title in black; the legend's colour rows of equal height, as
// many polygon rows as fit at a readable size. Every length is in units of
// the picture's side, so that all keep their proportions at any size.
#include "plot/overlay_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Leaves the closed outline as the current path for the caller to stroke. Clearing the old path
// first makes cairo take the first line_to as a move_to, so no line runs in from earlier drawing.
void outlinePath(cairo_t* cr, const PictureLayout& layout, const Poligono* polygon) {
    cairo_new_path(cr);
    walkRing(polygon->vertici,
             [&](const Vertice* vertex) { cairo_line_to(cr, layout.xOf(vertex->x), layout.yOf(vertex->y)); });
    cairo_close_path(cr);
}

constexpr int kTicks = 5;
constexpr const char* kTickTexts[kTicks] = {"0", "0.25", "0.5", "0.75", "1"};

enum class Mark { None, Dot, Ring, Square };

// The mark is centred on x, y. A ring's stroke straddles its circle, so it reaches half a line
// width beyond radius: with radius 7.5 the line is 2.5 wide and the outer edge lies at 8.75.
void drawMark(cairo_t* cr, Mark mark, const Colour& colour, double x, double y, double radius) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
    // cairo_arc draws a line from an existing current point to its start, so the path must be
    // empty here.
    cairo_new_path(cr);
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Dot:
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Mark::Ring:
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_set_line_width(cr, std::max(0.75, radius / 3));
        cairo_stroke(cr);
        break;
    case Mark::Square:
        // A side of 1.8 * radius gives an area of 3.24 * radius squared, close to the disc's 3.14,
        // so squares and dots look equally large.
        cairo_rectangle(cr, x - 0.9 * radius, y - 0.9 * radius, 1.8 * radius, 1.8 * radius);
        cairo_fill(cr);
        break;
    }
}

// The legend column as it fills: next counts the rows already drawn, and drawRow alone advances
// it, so the order of the calls is the order on the picture.
struct Rows {
    double left;
    double top;
    double height;
    double textWidth;
    int next = 0;
};

// Everything in the row scales with its height: the mark spans 0.1 to 0.6 of a height from the
// left and the text starts at one full height. With top 70 and height 30 the first two rows are
// centred at 85 and 115.
void drawRow(cairo_t* cr, Rows& rows, Mark mark, const Colour& colour, const std::string& text) {
    const double middle = rows.top + (rows.next + 0.5) * rows.height;
    drawMark(cr, mark, colour, rows.left + 0.35 * rows.height, middle, 0.25 * rows.height);
    const TextStyle style{0.5 * rows.height, Align::Left, Weight::Normal, rows.textWidth};
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, text, rows.left + rows.height, middle + digitHeight(style.size) / 2, style);
    ++rows.next;
}

// At side 1000 the frame is 720 high and rows are 30 high up to 22 polygons, then shrink to 18 at
// 38 polygons, where 40 rows fill the column. With no polygons the two other rows still keep the
// divisor above zero.
void drawColourRows(cairo_t* cr, const PictureLayout& layout, int polygons) {
    const double u = layout.unit;
    constexpr int kOtherRows = 2;
    // Rows shrink to fit every polygon down to a smallest height; past it
    // the polygons that do not fit share one row.
    const double largest = 3 * u;
    const double smallest = 1.8 * u;
    int shown = polygons;
    double height = std::min(largest, layout.frameSide / (shown + kOtherRows));
    if (height < smallest) {
        height = smallest;
        // Two rows are set aside for the other colours and one for the shared row. At side 1000,
        // 39 polygons give 40 - 2 - 1 = 37 rows of their own and a last one reading "poligoni
        // 38-39".
        shown = std::max(1, static_cast<int>(layout.frameSide / smallest) - kOtherRows - 1);
    }
    // The text starts one row height right of legendLeft, so taking off that height and one unit
    // ends its room one unit before the picture's edge.
    Rows rows{layout.legendLeft, layout.frameTop, height, layout.side - u - layout.legendLeft - height};
    for (int polygon = 1; polygon <= shown; ++polygon) {
        drawRow(cr, rows, Mark::Dot, polygonColour(polygon), "poligono " + std::to_string(polygon));
    }
    if (shown < polygons) {
        drawRow(cr, rows, Mark::None, {}, "poligoni " + std::to_string(shown + 1) + "-" + std::to_string(polygons));
    }
    drawRow(cr, rows, Mark::Dot, noPolygonColour(), "nessun poligono");
    drawRow(cr, rows, Mark::Square, severalPolygonsColour(), "più poligoni");
}

// Only exactly one point takes the singular; zero reads "0 punti".
std::string pointsText(const char* set, long long points) {
    return std::string(set) + ": " + std::to_string(points) + (points == 1 ? " punto" : " punti");
}

// The entries share one centred line, so their total width is measured before anything is drawn. A
// set with zero points still gets its entry; only a negative count leaves it out.
void drawSetMarks(cairo_t* cr, const PictureLayout& layout, const LegendContent& content) {
    struct Entry {
        Mark mark;
        std::string text;
    };
    Entry entries[2];
    int count = 0;
    if (content.trainingPoints >= 0) entries[count++] = {Mark::Dot, pointsText("train set", content.trainingPoints)};
    if (content.testPoints >= 0) entries[count++] = {Mark::Ring, pointsText("test set", content.testPoints)};
    if (count == 0) return;

    const double u = layout.unit;
    const TextStyle style{1.5 * u};
    const double markRoom = 2 * u;
    const double gap = 3 * u;
    double width = gap * (count - 1);
    // Measure with the same style as the drawing below, or the line is off centre. At unit 10,
    // texts 100 and 120 wide give 30 + 20 + 100 + 20 + 120 = 290, so the line starts 145 left of
    // the square's middle.
    for (int k = 0; k < count; ++k) width += markRoom + textWidth(cr, entries[k].text, style);
    double x = layout.xOf(0.5) - width / 2;
    const double middle = 90 * u;
    const Colour neutral{0.2, 0.2, 0.2};
    for (int k = 0; k < count; ++k) {
        drawMark(cr, entries[k].mark, neutral, x + 0.6 * u, middle, 0.75 * u);
        cairo_set_source_rgb(cr, 0, 0, 0);
        drawText(cr, entries[k].text, x + markRoom, middle + digitHeight(style.size) / 2, style);
        x += markRoom + textWidth(cr, entries[k].text, style) + gap;
    }
}

}  // namespace

// Polygons are numbered from 1 in list order, in both passes, and the number picks the colour, so
// outlines, numbers and legend rows agree only while they count alike.
void drawPolygons(cairo_t* cr, const PictureLayout& layout, const Poligono* head) {
    const double width = std::max(1.5, 0.3 * layout.unit);
    cairo_save(cr);
    // Round joins keep the wide halo from running out into long spikes at sharp corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    int number = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
        outlinePath(cr, layout, polygon);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, width + 2 * std::max(1.0, 0.2 * layout.unit));
        // The path is kept so that the narrower coloured stroke can follow the same line. At unit
        // 10 the halo is 7 wide and the colour 3, which leaves 2 of white on each side.
        cairo_stroke_preserve(cr);
        const Colour colour = polygonColour(number);
        cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    const TextStyle style{2.2 * layout.unit, Align::Centre, Weight::Bold};
    number = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++number) {
        double x = 0;
        double y = 0;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            x += vertex->x;
            y += vertex->y;
        });
        // This is the mean of the vertices, not the centre of the area, so the number leans
        // towards crowded vertices and may fall outside a concave polygon. nVertici must be
        // non-zero and match the vertices walkRing visits.
        x /= polygon->nVertici;
        y /= polygon->nVertici;
        drawHaloText(cr, std::to_string(number), layout.xOf(x), layout.yOf(y) + digitHeight(style.size) / 2, style);
    }
    cairo_restore(cr);
}

void drawAxes(cairo_t* cr, const PictureLayout& layout) {
    const double u = layout.unit;
    const double left = layout.frameLeft;
    const double top = layout.frameTop;
    const double bottom = top + layout.frameSide;
    const double tick = std::max(3.0, 0.8 * u);
    cairo_save(cr);
    // The colour and line width set here end with the restore, so the caller's drawing state is
    // kept.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, std::max(1.0, 0.15 * u));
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
        // The texts are lowered by a digit's height to hang below the ticks, and by half of it on
        // the left axis to centre on them.
        drawText(cr, kTickTexts[k], layout.xOf(value), bottom + tick + 0.6 * u + digit, {size, Align::Centre});
        drawText(cr, kTickTexts[k], left - tick - 0.6 * u, layout.yOf(value) + digit / 2, {size, Align::Right});
    }
    const double middle = layout.xOf(0.5);
    // This leaves 1.6 units and one digit height below the bottom line of the tick values.
    drawText(cr, "X", middle, bottom + tick + 2 * digit + 2.2 * u, {size, Align::Centre, Weight::Bold});
    drawText(cr, "Y", 2 * u, layout.yOf(0.5) + digit / 2, {size, Align::Centre, Weight::Bold});
    cairo_restore(cr);
}

void drawTitle(cairo_t* cr, const PictureLayout& layout, std::string_view title) {
    const double u = layout.unit;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, title, layout.side / 2, 4.2 * u, {2.4 * u, Align::Centre, Weight::Bold, layout.side - 4 * u});
    cairo_restore(cr);
}

// The helpers change colour and line width freely; this save and restore contains them.
void drawLegend(cairo_t* cr, const PictureLayout& layout, const LegendContent& content) {
    cairo_save(cr);
    drawColourRows(cr, layout, content.polygons);
    drawSetMarks(cr, layout, content);
    cairo_restore(cr);
}
