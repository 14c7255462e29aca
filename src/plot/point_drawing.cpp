// Draws the points in one path per colour, grey first and several-polygon
// points last so that they stay on top, test points on an image stamped from
// marks drawn once; or, for dense sets, one pixel per occupied pixel of the
// frame, the same order deciding which colour a pixel shows.
#include "plot/point_drawing.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/allocation.hpp"
#include "plot/picture_style.hpp"

namespace {

// Returns the pattern's class: 0 for no polygon, 1..P for one polygon, P + 1
// for several, the order in which they are drawn.
int classOf(const PatternSet& set, int pattern) {
    const PatternLabel label = labelOf(set, pattern);
    switch (label.inside) {
    case Inside::OnePolygon:
        return label.polygon;
    case Inside::SeveralPolygons:
        return set.polygons() + 1;
    case Inside::NoPolygon:
        break;
    }
    return 0;
}

Colour colourOfClass(int cls, int polygons) {
    if (cls == 0) return noPolygonColour();
    return cls <= polygons ? polygonColour(cls) : severalPolygonsColour();
}

constexpr double kRingEdge = 0.75;

// cairo cannot always take back memory that runs out in the middle of a
// stroke: its scan converter then jumps to a stale frame and the program
// dies. So a path holds at most this many marks, and before each stroke the
// room cairo takes for one is made sure of, as address space that can be had
// (what an address-space limit counts). A stroke over the whole picture takes
// a coverage mask of up to a byte a pixel, with its spans beside it, and the
// path's flattened outline: some kilobytes a mark. Twice the picture's pixels
// in bytes and 16 MiB more cover that.
constexpr int kMarksPerPath = 2000;

std::size_t roomForStroking(const PictureLayout& layout) {
    const auto side = static_cast<std::size_t>(layout.side);
    return 2 * side * side + (std::size_t{16} << 20);
}

// Returns true when bytes of address space can be had now: mapped with no
// access, which costs no memory, and given back at once.
bool addressSpaceFor(std::size_t bytes) {
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return false;
    munmap(room, bytes);
    return true;
}

void addMark(cairo_t* cr, double x, double y, const DotStyle& style, bool square, bool ring) {
    if (square) {
        const double half = 0.9 * style.radius;
        cairo_rectangle(cr, x - half, y - half, 2 * half, 2 * half);
    } else if (ring) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, style.radius, 0, 2 * M_PI);
    } else {
        // A line of no length with round caps is a dot: a few bytes each in
        // an SVG or a PDF.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y);
    }
}

// A test point's mark, stroked by cairo once into small alpha masks, one for
// each quarter-pixel offset of its centre, then stamped on an image picture
// by one mask at a whole pixel for each point: pixman blends a few dozen
// pixels where stroking thousands of marks in one path costs cairo's scan
// converter several times that. A centre moves by at most 1/8 pixel, and
// marks that overlap blend one over another where a path covers their union:
// the picture differs from the stroked one only in the shades of some edge
// pixels.
constexpr int kPhases = 4;

class MarkStamps {
public:
    MarkStamps(const DotStyle& style, bool square, double lineWidth) {
        const double reach = (square ? 0.9 * M_SQRT2 : 1.0) * style.radius + lineWidth / 2;
        centre_ = static_cast<int>(std::ceil(reach)) + 1;
        const int side = 2 * centre_ + 1;
        for (int phase = 0; phase < kPhases * kPhases; ++phase) {
            cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
            masks_[phase] = mask;
            cairo_t* cr = cairo_create(mask);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, lineWidth);
            addMark(cr, centre_ + static_cast<double>(phase % kPhases) / kPhases,
                    centre_ + static_cast<double>(phase / kPhases) / kPhases, style, square, true);
            cairo_stroke(cr);
            ready_ = ready_ && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
            cairo_destroy(cr);
            cairo_surface_flush(mask);
        }
    }
    ~MarkStamps() {
        for (cairo_surface_t* mask : masks_) cairo_surface_destroy(mask);
    }
    MarkStamps(const MarkStamps&) = delete;
    MarkStamps& operator=(const MarkStamps&) = delete;

    // Returns false when cairo could not draw every mask.
    bool ready() const { return ready_; }

    // Paints the mark centred on (x, y), to the nearest quarter pixel, in
    // cr's source.
    void stamp(cairo_t* cr, double x, double y) const {
        const double quarterX = std::floor(x * kPhases + 0.5);
        const double quarterY = std::floor(y * kPhases + 0.5);
        const double column = std::floor(quarterX / kPhases);
        const double row = std::floor(quarterY / kPhases);
        const int phase = static_cast<int>(quarterY - row * kPhases) * kPhases + static_cast<int>(quarterX - column * kPhases);
        cairo_mask_surface(cr, masks_[phase], column - centre_, row - centre_);
    }

private:
    int centre_ = 0;
    bool ready_ = true;
    cairo_surface_t* masks_[kPhases * kPhases] = {};
};

// The dense sets' pixels and the surface over them. An SVG or PDF surface
// records a snapshot of the raster and reads it only when it is finished
// itself, so the raster must live until then. Released any earlier, cairo
// would copy the pixels into the snapshot, and cairo 1.16 does not check that
// copy: where memory for it runs out, the snapshot is left on a surface
// in error, with no backend, and finishing the picture dereferences it. So a
// vector surface keeps the raster as its user data, released when the
// surface is destroyed, after it is finished; no copy is ever made.
struct Raster {
    allocation::Array<unsigned char> pixels;
    cairo_surface_t* surface = nullptr;
    ~Raster() { cairo_surface_destroy(surface); }
};

const cairo_user_data_key_t kRasterKey{};

void releaseRaster(void* raster) { delete static_cast<Raster*>(raster); }

}  // namespace

bool drawnAsRaster(const PictureLayout& layout, const PatternSet& set) {
    return dotStyleFor(set.size, layout.span()).raster;
}

bool drawRasterSets(cairo_t* cr, const PictureLayout& layout, const std::vector<const PatternSet*>& sets) {
    if (sets.empty()) return true;
    const int side = static_cast<int>(layout.frameSide);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, side);
    auto raster = std::make_unique<Raster>();
    raster->pixels = allocation::zeroedArray<unsigned char>(static_cast<std::size_t>(stride) * side);
    if (!raster->pixels) return false;
    unsigned char* const data = raster->pixels.get();
    const auto rowOf = [&](int row) {
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(row) * stride);
    };
    // First each pixel's rank: the mark that shows there, plus one, 0 for
    // none; a later set over an earlier one, within a set the class order.
    const int classes = sets.front()->polygons() + 2;
    const auto pixel = [side](double position) { return std::clamp(static_cast<int>(position), 0, side - 1); };
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const PatternSet& set = *sets[k];
        const auto base = static_cast<std::uint32_t>(k * classes);
        // A block of rasterBlock pixels a side, centred on the point.
        const int block = dotStyleFor(set.size, layout.span()).rasterBlock;
        const double shift = (block - 1) / 2.0;
        for (int i = 0; i < set.size; ++i) {
            const std::uint32_t mark = base + static_cast<std::uint32_t>(classOf(set, i)) + 1;
            const int column = pixel(layout.xOf(set.xs[i]) - layout.frameLeft - shift);
            const int row = pixel(layout.yOf(set.ys[i]) - layout.frameTop - shift);
            for (int dy = 0; dy < block && row + dy < side; ++dy) {
                std::uint32_t* line = rowOf(row + dy);
                for (int dx = 0; dx < block && column + dx < side; ++dx) {
                    line[column + dx] = std::max(line[column + dx], mark);
                }
            }
        }
    }
    // Then the ranks become their colours in place; white where no point
    // falls, as the background, so that the raster is opaque and shows the
    // same in every reader.
    std::uint32_t lastRank = 0;
    std::uint32_t lastPixel = 0xffffffu;
    for (int row = 0; row < side; ++row) {
        std::uint32_t* line = rowOf(row);
        for (int column = 0; column < side; ++column) {
            const std::uint32_t rank = line[column];
            if (rank != lastRank) {
                const Colour colour =
                    rank == 0 ? Colour{1, 1, 1} : colourOfClass(static_cast<int>((rank - 1) % classes), classes - 2);
                const Rgb rgb = rgbOf(colour);
                lastPixel = static_cast<std::uint32_t>(rgb.red) << 16 | rgb.green << 8 | rgb.blue;
                lastRank = rank;
            }
            line[column] = lastPixel;
        }
    }
    raster->surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, side, side, stride);
    if (cairo_surface_status(raster->surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_t* const target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        // Handed over before it is drawn: had the handing failed after, the
        // raster would have had to be released under the snapshot.
        if (cairo_surface_set_user_data(target, &kRasterKey, raster.get(), releaseRaster) != CAIRO_STATUS_SUCCESS) {
            return false;
        }
    }
    cairo_save(cr);
    cairo_set_source_surface(cr, raster->surface, layout.frameLeft, layout.frameTop);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, layout.frameLeft, layout.frameTop, side, side);
    cairo_fill(cr);
    cairo_restore(cr);
    // An image surface has its pixels at once, and the raster goes here; a
    // vector surface owns it now.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) raster.release();
    return true;
}

bool drawDotSet(cairo_t* cr, const PictureLayout& layout, const PatternSet& set) {
    const int polygons = set.polygons();
    const int classes = polygons + 2;
    // The patterns ordered by class, each class then drawn as one path.
    auto starts = allocation::zeroedArray<int>(static_cast<std::size_t>(classes) + 1);
    auto order = allocation::zeroedArray<int>(static_cast<std::size_t>(set.size));
    if (!starts || !order) return false;
    for (int i = 0; i < set.size; ++i) ++starts[classOf(set, i) + 1];
    for (int cls = 0; cls < classes; ++cls) starts[cls + 1] += starts[cls];
    for (int i = 0; i < set.size; ++i) order[starts[classOf(set, i)]++] = i;
    // Each start has moved to the next class's start: shift them back.
    for (int cls = classes; cls > 0; --cls) starts[cls] = starts[cls - 1];
    starts[0] = 0;

    const DotStyle style = dotStyleFor(set.size, layout.span());
    const bool test = set.kind == SetKind::Test;
    // The stamps of the rings and of the open squares, each with its white
    // edge, made when a class first needs them; SVG and PDF keep paths.
    const bool stamped = test && cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    std::optional<MarkStamps> stamps[2][2];
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int cls = 0; cls < classes; ++cls) {
        if (starts[cls] == starts[cls + 1]) continue;
        const bool square = cls == polygons + 1;
        const Colour colour = colourOfClass(cls, polygons);
        // A class in paths of a bounded number of marks: what cairo takes to
        // stroke one stays bounded too, and is made sure of before each.
        for (int batch = starts[cls]; batch < starts[cls + 1]; batch += kMarksPerPath) {
            if (!addressSpaceFor(roomForStroking(layout))) {
                cairo_restore(cr);
                return false;
            }
            const int end = std::min(starts[cls + 1], batch + kMarksPerPath);
            if (stamped) {
                std::optional<MarkStamps>* shape = stamps[square ? 1 : 0];
                if (!shape[0]) {
                    shape[0].emplace(style, square, style.ringWidth + 2 * kRingEdge);
                    shape[1].emplace(style, square, style.ringWidth);
                }
                if (!shape[0]->ready() || !shape[1]->ready()) {
                    cairo_restore(cr);
                    return false;
                }
                // The white edges first, as the stroked path has them.
                for (int layer = 0; layer < 2; ++layer) {
                    if (layer == 0) {
                        cairo_set_source_rgb(cr, 1, 1, 1);
                    } else {
                        cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
                    }
                    for (int k = batch; k < end; ++k) {
                        shape[layer]->stamp(cr, layout.xOf(set.xs[order[k]]), layout.yOf(set.ys[order[k]]));
                    }
                }
                continue;
            }
            cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
            cairo_new_path(cr);
            for (int k = batch; k < end; ++k) {
                const int i = order[k];
                addMark(cr, layout.xOf(set.xs[i]), layout.yOf(set.ys[i]), style, square, test);
            }
            if (square && !test) {
                cairo_fill(cr);
            } else if (test) {
                // A white edge either side keeps a ring apart from the dots and
                // rings under it, of its own colour too.
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_line_width(cr, style.ringWidth + 2 * kRingEdge);
                cairo_stroke_preserve(cr);
                cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
                cairo_set_line_width(cr, style.ringWidth);
                cairo_stroke(cr);
            } else {
                cairo_set_line_width(cr, 2 * style.radius);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
    return true;
}
