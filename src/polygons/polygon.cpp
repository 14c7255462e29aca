// Releases the polygon records, ring by ring and line by line, opening each
// vertex ring first so that the walk ends.
#include "polygons/polygon.hpp"

#include "common/allocation.hpp"

void releaseRing(Vertice* first) noexcept {
    if (first == nullptr) return;
    Vertice* vertex = first->next;
    first->next = nullptr;  // open the ring, so the walk ends without touching freed records
    while (vertex != nullptr) {
        Vertice* following = vertex->next;
        allocation::release(vertex);
        vertex = following;
    }
}

void LiberaPoligoni(Poligono* head) noexcept {
    while (head != nullptr) {
        Poligono* following = head->next;
        releaseRing(head->vertici);
        for (Retta* line = head->rette; line != nullptr;) {
            Retta* nextLine = line->next;
            allocation::release(line);
            line = nextLine;
        }
        allocation::release(head);
        head = following;
    }
}
