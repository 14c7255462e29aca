// The label of a pattern from its polygon outputs: the first polygon that
// contains it, unless a second one does too.
#include "pattern_reading/pattern_set.hpp"

PatternLabel labelOf(const PatternSet& set, int pattern) {
    const unsigned char* outputs = set.outputsOf(pattern);
    PatternLabel label{Inside::NoPolygon, 0};
    for (int p = 0; p < set.polygons(); ++p) {
        if (outputs[p] == 0) continue;
        if (label.inside != Inside::NoPolygon) return {Inside::SeveralPolygons, 0};
        label = {Inside::OnePolygon, p + 1};
    }
    return label;
}
