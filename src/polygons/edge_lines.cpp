// Makes the edge lines from the vertex rings, each with the side its polygon
// lies on, and tests membership on them.
#include "polygons/edge_lines.hpp"

#include "common/allocation.hpp"
#include "common/status.hpp"

namespace {
// The coefficients are formed with a 64-bit significand and stored as doubles.
void setCoefficients(Retta& line, const Vertice& v, const Vertice& w) {
    // A vertical edge gets the form X - v.x = 0, so its value at a point is the plain difference
    // in x.
    if (v.x == w.x) {
        line.a = 1;
        line.b = 0;
        line.c = -v.x;
        return;
    }
    // From (0,0) to (1,0) this gives a = 0, b = 1, c = 0, so a point's value is its y.
    line.a = static_cast<double>(static_cast<long double>(v.y) - w.y);
    line.b = static_cast<double>(static_cast<long double>(w.x) - v.x);
    line.c = static_cast<double>(static_cast<long double>(v.x) * w.y - static_cast<long double>(v.y) * w.x);
}
}  // namespace

int Rette(Poligono* head) {
    for (Poligono* polygon = head; polygon != nullptr; polygon = polygon->next) {
        Retta* previous = nullptr;
        Vertice* v = polygon->vertici;
        do {
            Vertice* w = v->next;
            Vertice* z = w->next;
            auto* line = allocation::zeroedRecord<Retta>();
            if (line == nullptr) return status::kOutOfMemory;
            setCoefficients(*line, *v, *w);
            // The vertex after the edge decides the side: for that edge, z = (1,1) gives 1 and
            // lato +1; a value of exactly 0 gives -1.
            line->lato = lineValue(*line, z->x, z->y) > 0 ? 1 : -1;
            if (previous == nullptr) {
                polygon->rette = line;
            } else {
                previous->next = line;
            }
            previous = line;
            v = w;
        } while (v != polygon->vertici);
    }
    return status::kOk;
}

int InternoPol(const Poligono* polygon, double x, double y) {
    // One rejecting line settles the answer. With lato +1 a value of -5e-11 still passes and
    // -2e-10 does not. An empty list of lines would accept every point.
    for (const Retta* line = polygon->rette; line != nullptr; line = line->next) {
        if (rejects(*line, lineValue(*line, x, y))) return 0;
    }
    return 1;
}
