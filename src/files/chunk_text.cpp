// A chunk's buffer, with a reserve's room past its capacity.
#include "files/chunk_text.hpp"

bool ChunkText::allocate(std::size_t capacity) {
    // Every reserve within the capacity is granted without running out.
    const std::size_t bytes = capacity + kMaxReserve;
    if (!buffer_.allocate(bytes)) return false;
    end_ = buffer_.get() + bytes;
    clear();
    return true;
}

void ChunkText::clear() {
    cursor_ = buffer_.get();
    overflowed_ = false;
}

void ChunkText::makeRoom() {
    overflowed_ = true;
    cursor_ = buffer_.get();
}
