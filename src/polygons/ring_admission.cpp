// Keeps the coordinate set and checks the three turns a candidate changes;
// Cont itself checks the first three vertices.
#include "polygons/ring_admission.hpp"

#include <bit>
#include <cmath>
#include <new>

#include "common/status.hpp"

RingAdmission::Key RingAdmission::keyOf(const Vertice& vertex) {
    // Adding 0 turns -0 into +0, the one double that compares equal to
    // another with other bits. NaNs are never keys (see admit), so no key
    // has kEmpty's bits.
    return {std::bit_cast<std::uint64_t>(vertex.x + 0.0), std::bit_cast<std::uint64_t>(vertex.y + 0.0)};
}

std::size_t RingAdmission::slotOf(const Key& key) const {
    // Mixes the two words (splitmix64's finaliser), so that coordinates that
    // differ only in their low bits spread over the slots.
    std::uint64_t mixed = key.x * 0x9E3779B97F4A7C15ull ^ key.y;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(mixed) & mask;
    while (!(slots_[slot] == key) && slots_[slot].x != kEmpty) slot = (slot + 1) & mask;
    return slot;
}

bool RingAdmission::insert(const Key& key, std::size_t slot) {
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Key> grown;
        try {
            grown.assign(slots_.empty() ? 16 : 2 * slots_.size(), Key{kEmpty, kEmpty});
        } catch (const std::bad_alloc&) {
            return false;
        }
        grown.swap(slots_);
        for (const Key& kept : grown) {
            if (kept.x != kEmpty) slots_[slotOf(kept)] = kept;
        }
        slot = slotOf(key);
    }
    slots_[slot] = key;
    ++used_;
    return true;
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
    // A NaN equals nothing under ==: it repeats no vertex and is not kept.
    const bool comparable = !std::isnan(candidate->x) && !std::isnan(candidate->y);
    // The slot found for the test is where the key goes, unless the set grows first.
    const std::size_t slot = comparable && !slots_.empty() ? slotOf(key) : 0;
    if (n > 1 && comparable && slots_[slot] == key) return status::kRepeatedVertex;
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
    if (comparable && !insert(key, slot)) {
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
