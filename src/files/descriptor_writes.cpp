// Calls write(2) and pwrite(2) again after a short or interrupted write, sets
// a file's space aside with fallocate and cuts it back to what was written,
// on Linux (elsewhere it does nothing), and reads strerror_r in either of its
// forms.
#include "files/descriptor_writes.hpp"

#include <unistd.h>
#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>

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

// strerror_r comes in two forms: the GNU one returns the text, which need
// not be in room; the POSIX one returns 0 with the text in room.
[[maybe_unused]] const char* textOf(const char* result, const char*) { return result; }
[[maybe_unused]] const char* textOf(int result, const char* room) { return result == 0 ? room : "Unknown error"; }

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

std::string errorText(int error) {
    char room[256] = "";
    return textOf(strerror_r(error, room, sizeof room), room);
}

void setAsideSpace(int descriptor, unsigned long long offset, unsigned long long bytes) {
#if defined(__linux__)
    // fallocate rather than posix_fallocate: where the file system lacks the
    // call, the latter writes the space out first, which doubles the work.
    if (bytes != 0) fallocate(descriptor, 0, static_cast<off_t>(offset), static_cast<off_t>(bytes));
#else
    (void)descriptor;
    (void)offset;
    (void)bytes;
#endif
}

bool cutToLength(int descriptor, unsigned long long length) {
#if defined(__linux__)
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return false;
    if (!S_ISREG(status.st_mode) || static_cast<unsigned long long>(status.st_size) == length) return true;
    return ftruncate(descriptor, static_cast<off_t>(length)) == 0;
#else
    (void)descriptor;
    (void)length;
    return true;
#endif
}
