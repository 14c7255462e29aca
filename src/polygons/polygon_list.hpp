#pragma once
// The polygons of one pass with their count, owned: released when the owner
// goes, as a pass's list is when the next pass replaces it.

#include <utility>

#include "polygons/polygon.hpp"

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

private:
    Poligono* head_ = nullptr;
    int count_ = 0;
};
