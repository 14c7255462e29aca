// The large buffer from working storage; the small one claimed by one file at
// a time.
#include "files/write_buffer.hpp"

#include <atomic>

#include "common/allocation.hpp"

namespace {
alignas(4096) char smallBuffer[WriteBuffer::kSmallSize];
std::atomic<bool> smallBufferInUse{false};
}  // namespace

bool WriteBuffer::acquire() noexcept {
    release();
    data_ = static_cast<char*>(allocation::working(kLargeSize));
    if (data_ != nullptr) {
        size_ = kLargeSize;
        return true;
    }
    if (smallBufferInUse.exchange(true)) return false;
    data_ = smallBuffer;
    size_ = kSmallSize;
    small_ = true;
    return true;
}

void WriteBuffer::release() noexcept {
    if (small_) {
        smallBufferInUse.store(false);
    } else if (data_ != nullptr) {
        allocation::release(data_);
    }
    data_ = nullptr;
    size_ = 0;
    small_ = false;
}
