// The order of drawing: the training sets under the test sets, so that both
// show on one picture, then the outlines over the points, then the frame.
#include "plot/picture.hpp"

#include <vector>

#include "plot/frame_drawing.hpp"
#include "plot/legend_drawing.hpp"
#include "plot/point_drawing.hpp"
#include "plot/polygon_drawing.hpp"

std::string titleOf(const PlotInputs& inputs) {
    std::string title;
    for (const NamedPatternSet& named : inputs.sets) title += (title.empty() ? "" : " + ") + named.name;
    if (!inputs.polygonFile.empty()) title += (title.empty() ? "poligoni di " : ", poligoni di ") + inputs.polygonFile;
    return title;
}

bool drawPicture(cairo_t* cr, const PictureLayout& layout, const PlotInputs& inputs) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // The dense sets first, as one opaque raster, then the dots: training
    // sets under test sets.
    LegendContent legend;
    legend.polygons = inputs.polygonCount();
    std::vector<const PatternSet*> dense;
    std::vector<const PatternSet*> sparse;
    for (SetKind kind : {SetKind::Training, SetKind::Test}) {
        for (const NamedPatternSet& named : inputs.sets) {
            if (named.set.kind != kind) continue;
            (drawnAsRaster(layout, named.set) ? dense : sparse).push_back(&named.set);
            long long& points = kind == SetKind::Training ? legend.trainingPoints : legend.testPoints;
            points = (points < 0 ? 0 : points) + named.set.size;
        }
    }
    if (!drawRasterSets(cr, layout, dense)) return false;
    for (const PatternSet* set : sparse) {
        if (!drawDotSet(cr, layout, *set)) return false;
    }
    drawPolygons(cr, layout, inputs.polygons.head());
    drawAxes(cr, layout);
    drawTitle(cr, layout, titleOf(inputs));
    drawLegend(cr, layout, legend);
    return true;
}
