// Finds each closed standard descriptor with fcntl and gives it /dev/null,
// which open() hands out at the lowest free number: the closed one itself.
#include "common/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void openClosedStandardDescriptors() noexcept {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // Lower numbers are open by now, so the new one is this one; should it
        // not be, nothing better can be done than to keep it open.
        (void)opened;
    }
}
