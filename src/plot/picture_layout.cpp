// The proportions of the picture: the square takes most of it, with room for
// the title above, the tick labels left and below, and the legend right.
#include "plot/picture_layout.hpp"

#include <cmath>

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
