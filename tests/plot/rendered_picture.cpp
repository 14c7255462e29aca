// PNG pixels through cairo's own PNG reader; SVG and PDF through the
// renderers' command lines into a PNG beside the picture.
#include "plot/rendered_picture.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// Loads a picture file into a cairo surface owned by a Pixels object, which then gives out single
// colours. renderPicture chooses the route by extension: a name without a renderer goes straight
// to ofPng, while the others pass through a shell command whose PNG is loaded and then deleted. A
// failed command or load gives an empty optional, so a Pixels handed out holds a valid surface
// until it is moved from.
std::optional<Pixels> Pixels::ofPng(const std::string& name) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(name.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    return Pixels(surface);
}

// The source gives up its pointer so that one destructor alone releases the surface; width, height
// and at must not be called on it afterwards.
Pixels::Pixels(Pixels&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }

Pixels::~Pixels() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

int Pixels::width() const { return cairo_image_surface_get_width(surface_); }
int Pixels::height() const { return cairo_image_surface_get_height(surface_); }

Rgb Pixels::at(double x, double y) const {
    // floor sends -0.5 to -1, which the range check turns into black; a bare cast would give
    // column 0.
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    if (column < 0 || row < 0 || column >= width() || row >= height()) return {0, 0, 0};
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t pixel = 0;
    // Rows are stride bytes apart, which may exceed 4 * width. The copy yields a native-order
    // word, so the shifts below hold on either byte order.
    std::memcpy(&pixel, data + static_cast<std::size_t>(row) * stride + 4 * column, 4);
    // Premultiplied: a pixel less than opaque shows over white, as a viewer
    // shows it.
    const unsigned alpha = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32 ? pixel >> 24 : 255;
    // A premultiplied channel is at most alpha, so the sum stays within 255: black at alpha 128
    // gives 0 + 127 = 127.
    const auto over = [alpha](unsigned channel) { return static_cast<unsigned char>(channel + (255 - alpha)); };
    return {over((pixel >> 16) & 0xff), over((pixel >> 8) & 0xff), over(pixel & 0xff)};
}

std::string rendererFor(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension == ".svg") return "rsvg-convert";
    if (extension == ".pdf") return "pdftoppm";
    return "";
}

bool rendererAvailable(const std::string& name) {
    const std::string tool = rendererFor(name);
    return tool.empty() || std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<Pixels> renderPicture(const std::string& name) {
    const std::string tool = rendererFor(name);
    if (tool.empty()) return Pixels::ofPng(name);
    const std::string rendered = name + ".rendered";
    // pdftoppm appends ".png" itself and so gets the bare stem; either way a.pdf or a.svg leaves
    // its name plus ".rendered.png".
    const std::string command = tool == "rsvg-convert"
                                    ? "rsvg-convert -o '" + rendered + ".png' '" + name + "'"
                                    : "pdftoppm -png -r 72 -singlefile '" + name + "' '" + rendered + "'";
    if (std::system((command + " 2>/dev/null").c_str()) != 0) return std::nullopt;
    std::optional<Pixels> pixels = Pixels::ofPng(rendered + ".png");
    std::filesystem::remove(rendered + ".png");
    return pixels;
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::string describe(const Rgb& colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}
