#pragma once
// Declares the polygon records. A polygon is a closed ring of vertices in
// entry order with one edge line per vertex; the polygons of one pass form a
// null-terminated list in reading order, owned by a PolygonList.

#include <utility>

struct Vertice {
    double x;
    double y;
    Vertice* next;  // the last vertex leads back to the first
};

// One edge line aX + bY + c = 0; lato is +1 when aX + bY + c is positive on
// the polygon's side, else -1.
struct Retta {
    double a;
    double b;
    double c;
    int lato;
    Retta* next;  // null after the last line
};

struct Poligono {
    Vertice* vertici;  // the first vertex entered
    Retta* rette;      // the first edge line, once the lines are computed
    int nVertici;
    Poligono* next;    // null in the last polygon
};

// The polygons of one pass as the writers and the membership read them: the
// first of the list and how many the list holds. It owns nothing; the list
// outlives it.
struct PolygonView {
    const Poligono* head = nullptr;
    int count = 0;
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

// Releases a ring of vertex records; null is fine.
void releaseRing(Vertice* first) noexcept;

// Releases a whole polygon list with its rings and edge lines; null is fine.
void LiberaPoligoni(Poligono* head) noexcept;

// Owns the polygons of one pass with their count, and releases them when it
// goes, as a pass's list goes when the next pass replaces it.
class PolygonList {
public:
    PolygonList() = default;
    ~PolygonList() { LiberaPoligoni(head_); }
    PolygonList(PolygonList&& other) noexcept
        : head_(std::exchange(other.head_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    PolygonList& operator=(PolygonList&& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(count_, other.count_);
        return *this;
    }
    PolygonList(const PolygonList&) = delete;
    PolygonList& operator=(const PolygonList&) = delete;

    // Takes over a list of count polygons; the one held before is released.
    void adopt(Poligono* head, int count) noexcept {
        LiberaPoligoni(head_);
        head_ = head;
        count_ = count;
    }

    Poligono* head() const { return head_; }
    int count() const { return count_; }
    PolygonView view() const { return {head_, count_}; }

private:
    Poligono* head_ = nullptr;
    int count_ = 0;
};
