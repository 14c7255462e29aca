#pragma once
// A picture file read back as pixels: a PNG with cairo, an SVG as a real SVG
// renderer draws it (rsvg-convert) and a PDF as a real PDF reader draws it
// (pdftoppm at 72 dpi, one pixel a point).

#include <cairo.h>

#include <optional>
#include <string>

#include "plot/picture_style.hpp"

class Pixels {
public:
    // The PNG's pixels, or empty when it cannot be read as a PNG.
    static std::optional<Pixels> ofPng(const std::string& name);
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    Pixels(Pixels&& other) noexcept;
    Pixels& operator=(Pixels&&) = delete;
    ~Pixels();

    int width() const;
    int height() const;
    // The pixel that covers the picture point (x, y).
    Rgb at(double x, double y) const;

private:
    explicit Pixels(cairo_surface_t* surface) : surface_(surface) {}
    cairo_surface_t* surface_;
};

// The tool that renders a picture of the name's format, or "" for a PNG.
std::string rendererFor(const std::string& name);

// True when that tool is on PATH.
bool rendererAvailable(const std::string& name);

// The picture's pixels whatever its format, or empty when it cannot be read
// or rendered.
std::optional<Pixels> renderPicture(const std::string& name);

// Every channel within tolerance of the other's.
bool near(const Rgb& a, const Rgb& b, int tolerance);

std::string describe(const Rgb& colour);
