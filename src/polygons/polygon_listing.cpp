// The polygon listing, line by line in the console's formats.
#include "polygons/polygon_listing.hpp"

#include "console/console.hpp"


void VisPol(const Poligono* head, int count) {
    console::printf("\nIl numero di poligoni inseriti e' %d\n", count);
    int k = 1;
    for (const Poligono* polygon = head; polygon != nullptr; polygon = polygon->next, ++k) {
        console::printf("\nIl poligono numero %d ha %d vertici\n", k, polygon->nVertici);
        const Retta* line = polygon->rette;
        int j = 1;
        walkRing(polygon->vertici, [&](const Vertice* vertex) {
            console::printf("X%d=%.6lf ; Y%d=%.6lf ; Retta%d : (%.3lf)X+(%.3lf)Y+(%.3lf)=0\n", j, vertex->x, j, vertex->y,
                            j, line->a, line->b, line->c);
            line = line->next;
            ++j;
        });
    }
}
