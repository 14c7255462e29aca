// The coordinate set and the three turns a candidate changes; Cont itself
// for the first three vertices.
#include "polygons/ring_admission.hpp"

#include <bit>
#include <new>

#include "common/status.hpp"

RingAdmission::Key RingAdmission::keyOf(const Vertice& vertex) {
    // Adding 0 turns -0 into +0, the one double that compares equal to
    // another with other bits; the readers give no NaN.
    return {std::bit_cast<std::uint64_t>(vertex.x + 0.0), std::bit_cast<std::uint64_t>(vertex.y + 0.0)};
}

std::size_t RingAdmission::Hash::operator()(const Key& key) const noexcept {
    // The two words mixed (splitmix64's finaliser), so that coordinates that
    // differ only in their low bits spread over the buckets.
    std::uint64_t mixed = key.x * 0x9E3779B97F4A7C15ull ^ key.y;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(mixed ^ mixed >> 31);
}

int RingAdmission::changedTurns(Vertice* first, Vertice* candidate, Vertice* last) const {
    const Vertice* const turns[3][3] = {
        {beforeLast_, last, candidate}, {last, candidate, first}, {candidate, first, first->next}};
    for (const auto& turn : turns) {
        TurnSense sense;
        if (turnAt(turn[0], turn[1], turn[2], sense) == status::kAligned) return status::kAligned;
        if (sense != orientation_) return status::kConcave;
    }
    return status::kOk;
}

int RingAdmission::admit(int n, Vertice* first, Vertice* candidate, Vertice* last) {
    const Key key = keyOf(*candidate);
    if (n > 1 && coordinates_.contains(key)) return status::kRepeatedVertex;
    int verdict;
    if (n <= 3) {
        // The set has answered the repetition; on n vertices Cont then walks
        // at most three turns.
        verdict = n == 3 ? Cont(n, first, candidate, last) : status::kOk;
    } else {
        verdict = changedTurns(first, candidate, last);
        if (verdict == status::kOk) {
            last->next = candidate;
            candidate->next = first;
        }
    }
    if (verdict != status::kOk) return verdict;
    try {
        coordinates_.insert(key);
    } catch (const std::bad_alloc&) {
        if (n >= 3) last->next = first;
        candidate->next = nullptr;
        return status::kOutOfMemory;
    }
    if (n == 3) {
        TurnSense sense;
        turnAt(first, first->next, candidate, sense);
        orientation_ = sense;
    }
    beforeLast_ = n >= 2 ? last : nullptr;
    return status::kOk;
}
