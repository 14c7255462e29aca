#pragma once
// Working storage of the fast writers, taken with malloc outside the
// program's reported allocations: when it cannot be had, a writer takes its
// plain path, which needs none.

#include <cstddef>
#include <cstdlib>
#include <memory>

template <class T>
class Scratch {
public:
    bool allocate(std::size_t count) {
        data_.reset(static_cast<T*>(std::malloc(sizeof(T) * (count == 0 ? 1 : count))));
        return data_ != nullptr;
    }
    T* get() const { return data_.get(); }
    T& operator[](std::size_t i) const { return data_.get()[i]; }

private:
    struct Free {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<T, Free> data_;
};
