// The density rule for dot sizes: a fraction of the mean spacing, kept
// between a dot that still shows and one that does not crowd a small set.
#include "plot/dot_style.hpp"

#include <algorithm>
#include <cmath>

DotStyle dotStyleFor(int points, double span) {
    const double spacing = span / std::sqrt(static_cast<double>(points));
    constexpr double kRasterSpacing = 3;
    constexpr double kSmallestRadius = 0.8;
    const double largestRadius = std::max(2.5, span / 80);
    DotStyle style{};
    style.raster = spacing < kRasterSpacing;
    style.rasterBlock = std::clamp(static_cast<int>(std::ceil(spacing)), 1, static_cast<int>(kRasterSpacing));
    style.radius = std::clamp(0.4 * spacing, kSmallestRadius, largestRadius);
    style.ringWidth = std::max(0.75, style.radius / 3);
    return style;
}
