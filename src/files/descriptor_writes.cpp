// write(2) and pwrite(2) again after a short or interrupted write.
#include "files/descriptor_writes.hpp"

#include <unistd.h>

#include <cerrno>

namespace {

// Calls write(bytes, size, offset) until every byte is taken.
template <class Write>
bool whole(const char* bytes, std::size_t size, unsigned long long offset, Write write) {
    while (size > 0) {
        const ssize_t written = write(bytes, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += static_cast<unsigned long long>(written);
    }
    return true;
}

}  // namespace

bool writeWhole(int descriptor, const char* bytes, std::size_t size) {
    return whole(bytes, size, 0, [descriptor](const char* from, std::size_t count, unsigned long long) {
        return write(descriptor, from, count);
    });
}

bool writeWholeAt(int descriptor, const char* bytes, std::size_t size, unsigned long long offset) {
    return whole(bytes, size, offset, [descriptor](const char* from, std::size_t count, unsigned long long at) {
        return pwrite(descriptor, from, count, static_cast<off_t>(at));
    });
}
