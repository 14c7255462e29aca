// The palette's values, as published in 8-bit channels, and the colour of
// each kind of point.
#include "plot/palette.hpp"

#include <cmath>

namespace {

constexpr Colour fromHex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// Orange, sky blue, bluish green, yellow, blue, vermillion, reddish purple.
constexpr Colour kPolygonColours[kPaletteColours] = {fromHex(0xE69F00), fromHex(0x56B4E9), fromHex(0x009E73),
                                                     fromHex(0xF0E442), fromHex(0x0072B2), fromHex(0xD55E00),
                                                     fromHex(0xCC79A7)};

unsigned char channel(double value) { return static_cast<unsigned char>(std::lround(value * 255)); }

}  // namespace

Colour polygonColour(int polygon) { return kPolygonColours[(polygon - 1) % kPaletteColours]; }
Colour noPolygonColour() { return fromHex(0x999999); }
Colour severalPolygonsColour() { return fromHex(0x000000); }

Colour colourOf(const PatternLabel& label) {
    switch (label.inside) {
    case Inside::OnePolygon:
        return polygonColour(label.polygon);
    case Inside::SeveralPolygons:
        return severalPolygonsColour();
    case Inside::NoPolygon:
        break;
    }
    return noPolygonColour();
}

Rgb rgbOf(const Colour& colour) { return {channel(colour.red), channel(colour.green), channel(colour.blue)}; }
