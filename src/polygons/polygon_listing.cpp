// The polygon listing, line by line in the dialogue's formats.
#include "polygons/polygon_listing.hpp"

#include "common/formatted_text.hpp"

// Builds the listing in one string, walking the null-terminated polygon list and, within each
// polygon, the vertex ring. The printed numbers come from local counters starting at 1, while the
// heading total is the caller's count.
std::string VisPol(const Poligono* head, int count) {
    std::string text = formattedText("\nIl numero di poligoni inseriti e' %d\n", count);
    int k = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++k) {
        appendFormatted(text, "\nIl poligono numero %d ha %d vertici\n", k, polygon->nVertici);
        const Retta* line = polygon->rette;
        int j = 1;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            appendFormatted(text, "X%d=%.6lf ; Y%d=%.6lf ; Retta%d : (%.3lf)X+(%.3lf)Y+(%.3lf)=0\n", j, vertex->x, j,
                            vertex->y, j, line->a, line->b, line->c);
            // Lines and vertices advance together, so the k-th line must belong to the k-th
            // vertex.
            line = line->next;
            ++j;
        });
    }
    return text;
}
