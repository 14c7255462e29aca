// Finds a column's run by bisecting for each edge line's change of verdict,
// after both ends of the run so far have told whether the line changes at all.
#include "membership/column_run.hpp"

#include "polygons/edge_lines.hpp"

namespace {
bool accepts(const Retta& line, double x, double y) { return !rejects(line, lineValue(line, x, y)); }
}  // namespace

ColumnRun columnRun(const Poligono* polygon, double x, const double* ys, int n) {
    int begin = 0;
    int end = n;
    for (const Retta* line = polygon->rette; line != nullptr && begin < end; line = line->next) {
        const bool first = accepts(*line, x, ys[begin]);
        const bool last = accepts(*line, x, ys[end - 1]);
        if (first && last) continue;
        if (!first && !last) return {0, 0};
        // The line's verdict changes once inside [begin, end); bisects for it.
        int accepted = first ? begin : end - 1;
        int refused = first ? end - 1 : begin;
        while (accepted - refused != 1 && refused - accepted != 1) {
            const int middle = accepted + (refused - accepted) / 2;
            (accepts(*line, x, ys[middle]) ? accepted : refused) = middle;
        }
        if (first) {
            end = accepted + 1;
        } else {
            begin = accepted;
        }
    }
    if (begin >= end) return {0, 0};
    return {begin, end};
}
