#pragma once
// The polygon records. A polygon is a closed ring of vertices in entry order;
// the polygons of one pass form a null-terminated list in reading order.

struct Retta;

struct Vertice {
    double x;
    double y;
    Vertice* next;  // the last vertex leads back to the first
};

struct Poligono {
    Vertice* vertici;  // the first vertex entered
    Retta* rette;      // the first edge line, once the lines are computed
    int nVertici;
    Poligono* next;    // null in the last polygon
};

// Calls visit once for each vertex of the ring that starts at first, in order.
template <class Visit>
void walkRing(Vertice* first, Visit visit) {
    Vertice* vertex = first;
    do {
        visit(vertex);
        vertex = vertex->next;
    } while (vertex != first);
}

// Releases a ring of vertex records.
void releaseRing(Vertice* first) noexcept;

// Releases a whole polygon list with its rings and edge lines; null is fine.
// A pass's list is released through here when the next pass replaces it and at
// the end of the run.
void LiberaPoligoni(Poligono* head) noexcept;
