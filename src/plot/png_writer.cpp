// Drives libpng from one setjmp: its errors, its memory and the bytes it
// hands over all come back to writePng, which owns everything it made.
#include "plot/png_writer.hpp"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

namespace {

// What libpng's callbacks learn while writing, for writePng to report.
struct PngRun {
    const PngBytes* bytes;
    bool writeFailed = false;
    char message[128] = "";
};

// libpng's error callback: it keeps the message, which libpng does not
// print when the callback is ours, and jumps back to writePng.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
    std::strncpy(run->message, message != nullptr ? message : "", sizeof run->message - 1);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* run = static_cast<PngRun*>(png_get_io_ptr(png));
    if (!(*run->bytes)(std::string_view(reinterpret_cast<const char*>(data), length))) {
        run->writeFailed = true;
        png_error(png, "write failed");
    }
}

void onFlush(png_structp) {}

// The structures libpng made, released whichever way writePng leaves.
struct PngStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngStructs() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

}  // namespace

PngOutcome writePng(cairo_surface_t* image, const PngBytes& bytes) {
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    unsigned char* const pixels = cairo_image_surface_get_data(image);
    PngRun run{&bytes};
    PngStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &run, onError, onWarning);
    if (structs.png == nullptr) return {false, true, {}};
    structs.info = png_create_info_struct(structs.png);
    if (structs.info == nullptr) return {false, true, {}};
    // Nothing below changes a local of this function that is read after a
    // jump back here, as setjmp requires.
    if (setjmp(png_jmpbuf(structs.png)) != 0) {
        if (run.writeFailed) return {false, false, {}};
        const bool memory = std::strstr(run.message, "memory") != nullptr || std::strstr(run.message, "alloc") != nullptr;
        return {false, memory, run.message};
    }
    png_set_write_fn(structs.png, &run, onWrite, onFlush);
    png_set_IHDR(structs.png, structs.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(structs.png, structs.info);
    // cairo's RGB24 pixel is a native 32-bit word 0x00RRGGBB: on a
    // little-endian machine its bytes are B, G, R and the unused one.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(structs.png);
        png_set_filler(structs.png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(structs.png, 0, PNG_FILLER_BEFORE);
    }
    for (int row = 0; row < height; ++row) png_write_row(structs.png, pixels + static_cast<std::size_t>(row) * stride);
    png_write_end(structs.png, structs.info);
    return {true, false, {}};
}
