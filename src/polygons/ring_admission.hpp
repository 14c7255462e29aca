#pragma once
// Admits the vertices of a polygon being read in constant time each, with the
// same verdicts as Cont, which walks the whole ring for every candidate, from
// only what the candidate changes. Cont stays the statement of the checks;
// this is how the readers apply them to rings of any size.
//
// Why the verdicts agree. Cont refuses a repeated vertex first, then walks
// the closed ring from its first vertex and stops at the first turn that is
// aligned or turns against the turn at the second vertex. With n - 1 vertices
// admitted (n >= 4), every turn of the ring but three was tested when the
// last vertex was admitted and passed, and is the same turn of the same three
// points now: the walk reaches the candidate's turns with all of them passed,
// the orientation (the turn at the second vertex) unchanged. The three are,
// in the walk's order: the turn at the last vertex (now towards the
// candidate), the turn at the candidate, and the turn at the first vertex
// (now from the candidate). Testing them in that order, each by the same
// arithmetic (turnAt), gives Cont's first failing turn. Repetition is an exact
// comparison of both coordinates with every vertex: a set of the exact
// coordinate pairs answers it, with -0 taken as the 0 it equals. Rings of up
// to three vertices are checked by Cont itself.
//
// Memory: the coordinate set holds 16 bytes a slot with at least twice as
// many slots as vertices, so 32 to 64 bytes a vertex admitted, beside the
// vertex record itself.

#include <cstdint>
#include <vector>

#include "polygons/polygon.hpp"
#include "polygons/vertex_checks.hpp"

class RingAdmission {
public:
    // Returns Cont(n, first, candidate, last), found from the turns the
    // candidate changes alone: 0 admitted, -10 repeated, -11 concave, -12
    // aligned, or -1000 when the coordinate set cannot grow. From the third
    // vertex on an admitted candidate is linked in as the last vertex; a
    // refusal leaves the ring as it was and the candidate's next null, as Cont
    // does.
    // REQUIRES: vertices 1 .. n - 1 of the ring were admitted through this
    // object, in order, and none since removed.
    int admit(int n, Vertice* first, Vertice* candidate, Vertice* last);

private:
    // A vertex's exact coordinates, -0 taken as 0. No vertex has the bits of
    // kEmpty (NaN), which mark a free slot.
    struct Key {
        std::uint64_t x;
        std::uint64_t y;
        bool operator==(const Key&) const = default;
    };
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static Key keyOf(const Vertice& vertex);

    // Returns the slot that holds key, or the free slot where it belongs, by
    // open addressing with linear probing in a table at most half full.
    std::size_t slotOf(const Key& key) const;
    // Puts key in its free slot (found before; found again if the set must
    // grow first). Returns false when the set cannot grow.
    bool insert(const Key& key, std::size_t slot);
    int changedTurns(Vertice* first, Vertice* candidate, Vertice* last) const;

    std::vector<Key> slots_;  // a power of two of them, or none yet
    std::size_t used_ = 0;
    Vertice* beforeLast_ = nullptr;  // the vertex before the last admitted one
    TurnSense orientation_ = TurnSense::Left;  // the turn at the second vertex
};
