#pragma once
// Hands the table files' writers (CSV, NumPy, svmlight) a set's patterns a
// block at a time from any pattern on, with one output byte per polygon.

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "membership/membership.hpp"
#include "sets/grid_axis.hpp"
#include "sets/point_sets.hpp"
#include "text/axis_texts.hpp"
#include "text/number_text.hpp"

// A pattern's byte for a polygon is 1 where InternoPol puts the point inside.

// Holds one block of count patterns. Up to kTabledPolygons polygons their
// outputs are labelled at once into a table; past them each is asked for as it
// is written, so that no storage grows with the polygons.
struct LabelledBlock {
    static constexpr int kBlock = 64;
    static constexpr int kTabledPolygons = 64;
    const double* x;
    const double* y;
    int count;
    const unsigned char* inside;  // inside[p * kBlock + k], or null; unfilled where masks is set
    const Membership* membership;
    // The coordinates' "%lf" texts where they are at hand: the six-decimal
    // values of test points (see unitCodes), the Y texts of a tabled grid.
    const std::uint32_t* xMillionths = nullptr;
    const std::uint32_t* yMillionths = nullptr;
    const TextCell* const* yTexts = nullptr;
    // Bit p of masks[k] = insideAt(p, k), up to Membership::kMaskPolygons
    // polygons; else null.
    const unsigned* masks = nullptr;

    // Returns 1 when polygon p holds pattern k of the block, else 0.
    unsigned char insideAt(int p, int k) const {
        if (masks != nullptr) return static_cast<unsigned char>(masks[k] >> p & 1u);
        if (inside != nullptr) return inside[p * kBlock + k];
        unsigned char value = 0;
        membership->row(p, PointBlock{x + k, y + k, 1}, &value);
        return value;
    }
};

// Holds the "%lf" texts of a block's coordinates, each 8 characters where the
// value lies in the unit square. A block's X values repeat along a grid column,
// so the last X text is kept.
// REQUIRES: kMaxFixedLength bytes of room at out.
class CoordinateTexts {
public:
    char* putX(char* out, const LabelledBlock& block, int k) {
        if (block.xMillionths != nullptr) return putUnit(out, block.xMillionths[k]);
        if (block.yTexts != nullptr) {
            if (!(block.x[k] == lastX_) || lastXLength_ == 0) {
                lastX_ = block.x[k];
                lastXLength_ = static_cast<std::size_t>(writeFixed6(lastXText_, lastX_) - lastXText_);
            }
            if (lastXLength_ == 8) {
                std::memcpy(out, lastXText_, 8);
            } else {
                std::memcpy(out, lastXText_, lastXLength_);
            }
            return out + lastXLength_;
        }
        return writeFixed6Unit(out, block.x[k]);
    }
    char* putY(char* out, const LabelledBlock& block, int k) const {
        if (block.yMillionths != nullptr) return putUnit(out, block.yMillionths[k]);
        if (block.yTexts != nullptr) return block.yTexts[k]->put(out);
        return writeFixed6Unit(out, block.y[k]);
    }

private:
    static char* putUnit(char* out, std::uint32_t millionths) {
        const std::uint64_t text = unitText(millionths);
        std::memcpy(out, &text, sizeof text);
        return out + sizeof text;
    }
    double lastX_ = 0;
    std::size_t lastXLength_ = 0;
    char lastXText_[kMaxFixedLength];
};

// Names consecutive patterns of one grid column that share their membership
// mask.
struct GridSegment {
    double x;
    int firstRow;
    int count;
    unsigned mask;  // bit p for polygon p
};

class LabelledBlocks {
public:
    using Visit = std::function<void(const LabelledBlock& block)>;

    // REQUIRES: membership outlives the object; the grid's patterns number nx * ny.
    LabelledBlocks(const GridPoints& grid, const Membership& membership);
    LabelledBlocks(const DrawnPoints& points, const Membership& membership);

    // Tells whether a run may start at any pattern: test points can unless the
    // library's rand() draws them, the grid when both its axes are tabled.
    // Otherwise the points are taken from the first, and a run must start
    // there.
    bool anyStart() const { return anyStart_; }

    // Calls visit for the blocks of patterns [begin, end), in order; safe from
    // several threads at once.
    // REQUIRES: begin == 0 unless anyStart(); end within the set.
    void forEach(int begin, int end, const Visit& visit) const;

    // The length of "%lf" of a value in the unit square.
    static constexpr long kUnitTextLength = 8;

    // Tells whether the grid can be walked by segments: tabled axes, every X
    // and Y text kUnitTextLength long, and polygons that masks hold.
    bool segmented() const;
    // Returns the Y texts of the grid's rows, when segmented().
    const AxisTexts& yTexts() const { return yTexts_; }
    // Calls visit for the segments that cover patterns [begin, end), in order.
    // REQUIRES: segmented().
    void forEachSegment(int begin, int end, const std::function<void(const GridSegment& segment)>& visit) const;

private:
    const Membership& membership_;
    bool grid_ = false;
    GridPoints gridPoints_{};
    DrawnPoints drawn_{};
    GridAxis xs_;
    GridAxis ys_;
    AxisTexts yTexts_;
    bool yTexted_ = false;
    bool xTextsShort_ = false;
    bool anyStart_ = true;
};

// Chooses the membership paths worth having for each kind of set: test points
// are looked up at random, where the cell table pays; the grid is labelled
// without.
inline Membership::Cells cellsFor(const GridPoints&) { return Membership::Cells::NoTable; }
inline Membership::Cells cellsFor(const DrawnPoints&) { return Membership::Cells::Table; }

// Holds a text cell for each membership mask of up to kPolygons polygons, made
// once per file, so that a pattern's outputs are one copy of its mask's cell.
// The CSV, svmlight and SNNS writers each fill it with their own texts.
struct MaskCells {
    // Up to this many polygons every format's outputs of a mask fit a cell.
    static constexpr int kPolygons = 6;
    TextCell cell[1 << kPolygons];
};

// Returns the cells that textOf(mask) gives for every mask of `polygons`
// polygons, or none past MaskCells::kPolygons.
// REQUIRES: each text fits a TextCell.
template <class TextOf>
std::optional<MaskCells> maskCellsOf(int polygons, TextOf textOf) {
    if (polygons > MaskCells::kPolygons) return std::nullopt;
    std::optional<MaskCells> cells(std::in_place);
    for (unsigned mask = 0; mask < (1u << polygons); ++mask) cells->cell[mask].assign(textOf(mask));
    return cells;
}
