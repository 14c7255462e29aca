// The density rule for dot sizes: a fraction of the mean spacing, kept
// between a dot that still shows and one that does not crowd a small set.
#include "plot/dot_style.hpp"

#include <algorithm>
#include <cmath>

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
