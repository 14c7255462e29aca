// Holds the proportions of the picture, the palette's values as published in
// 8-bit channels, the density rule for dots, and text fitted with cairo's own
// text functions on text made well-formed UTF-8 first.
#include "plot/picture_style.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr Colour fromHex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// Orange, sky blue, bluish green, yellow, blue, vermillion, reddish purple.
constexpr Colour kPolygonColours[kPaletteColours] = {fromHex(0xE69F00), fromHex(0x56B4E9), fromHex(0x009E73),
                                                     fromHex(0xF0E442), fromHex(0x0072B2), fromHex(0xD55E00),
                                                     fromHex(0xCC79A7)};

unsigned char channel(double value) { return static_cast<unsigned char>(std::lround(value * 255)); }

// Returns the text with every byte that does not begin or continue a
// well-formed UTF-8 character replaced by '?': cairo draws no text that is not
// UTF-8, and a file's name need not be.
std::string wellFormed(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        // The second byte's range excludes overlong forms, surrogates and
        // code points past U+10FFFF.
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) length = 0;
        }
        if (length == 0) {
            result += '?';
            ++i;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

// Sets the font, at the size that fits the text into style.maxWidth, and
// gives the text's width.
double fitText(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           style.weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double width = extents.x_advance;
    if (style.maxWidth > 0 && width > style.maxWidth) {
        cairo_set_font_size(cr, style.size * style.maxWidth / width);
        width = style.maxWidth;
    }
    return width;
}

// Does what fitText does, and returns the offset the text's alignment asks
// for.
double placeText(cairo_t* cr, const std::string& text, const TextStyle& style) {
    const double width = fitText(cr, text, style);
    switch (style.align) {
    case Align::Centre:
        return -width / 2;
    case Align::Right:
        return -width;
    case Align::Left:
        break;
    }
    return 0;
}

}  // namespace

// The square takes most of the picture, with room for the title above, the
// tick labels left and below, and the legend right.
PictureLayout layoutFor(int side) {
    PictureLayout layout{};
    layout.side = side;
    layout.unit = side / 100.0;
    // Whole pixels, so that the frame and the raster of dense sets fall on
    // the pixel grid.
    layout.frameLeft = std::round(9 * layout.unit);
    layout.frameTop = std::round(7 * layout.unit);
    layout.frameSide = std::round(72 * layout.unit);
    layout.inset = std::round(0.025 * layout.frameSide);
    layout.legendLeft = layout.frameLeft + layout.frameSide + std::round(1.5 * layout.unit);
    return layout;
}

Colour polygonColour(int polygon) { return kPolygonColours[(polygon - 1) % kPaletteColours]; }
Colour noPolygonColour() { return fromHex(0x999999); }
Colour severalPolygonsColour() { return fromHex(0x000000); }

Rgb rgbOf(const Colour& colour) { return {channel(colour.red), channel(colour.green), channel(colour.blue)}; }

// A fraction of the mean spacing, kept between a dot that still shows and
// one that does not crowd a small set.
DotStyle dotStyleFor(int points, double span) {
    const double spacing = span / std::sqrt(static_cast<double>(points));
    constexpr double kSmallestRadius = 0.8;
    const double largestRadius = std::max(2.5, span / 80);
    DotStyle style{};
    style.raster = spacing < kRasterSpacing || points > kMostDots;
    // As wide as the spacing, so that the blocks cover the regions: 1 to 3
    // pixels for a set dense on the picture, more for one that is a raster
    // only for its number of points.
    style.rasterBlock = std::max(1, static_cast<int>(std::ceil(spacing)));
    style.radius = std::clamp(0.4 * spacing, kSmallestRadius, largestRadius);
    style.ringWidth = std::max(0.75, style.radius / 3);
    return style;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
    const std::string owned = wellFormed(text);
    const double offset = placeText(cr, owned, style);
    cairo_move_to(cr, x + offset, y);
    cairo_show_text(cr, owned.c_str());
    cairo_new_path(cr);
}

void drawHaloText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
    const std::string owned = wellFormed(text);
    const double offset = placeText(cr, owned, style);
    cairo_save(cr);
    cairo_move_to(cr, x + offset, y);
    cairo_text_path(cr, owned.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, style.size / 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    return fitText(cr, wellFormed(text), style);
}

double digitHeight(double size) { return 0.73 * size; }
