#pragma once
// Working storage of the fast paths, owned by the object that needs it: when
// it cannot be had, its owner takes the plain path, which needs none.

#include <cstddef>
#include <memory>

#include "common/allocation.hpp"

template <class T>
class Scratch {
public:
    // False when the storage cannot be had; the contents are uninitialised.
    bool allocate(std::size_t count) {
        data_.reset(static_cast<T*>(allocation::working(sizeof(T) * count)));
        return data_ != nullptr;
    }
    T* get() const { return data_.get(); }
    T& operator[](std::size_t i) const { return data_.get()[i]; }

private:
    std::unique_ptr<T, allocation::Release> data_;
};
