// A file's space set aside with fallocate and cut back to what was written,
// on Linux; elsewhere nothing is done.
#include "files/file_space.hpp"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
