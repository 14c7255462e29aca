// A library preloaded into the program to play the kernel refusing to follow
// a link: every open of the name in POLIGONI_REFUSED_OPEN that would follow it
// (O_PATH, as a probe opens it) fails with EACCES, as fs.protected_symlinks
// makes it fail for another user's link in a sticky directory. Everything
// else goes to the C library's own open.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using Open = int (*)(const char*, int, ...);

bool refused(const char* path, int flags) {
    const char* name = std::getenv("POLIGONI_REFUSED_OPEN");
    return name != nullptr && path != nullptr && std::strcmp(path, name) == 0 && (flags & O_NOFOLLOW) == 0 &&
           (flags & O_PATH) != 0;
}

int forward(Open& real, const char* symbol, const char* path, int flags, va_list args) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
    if (refused(path, flags)) {
        errno = EACCES;
        return -1;
    }
    if (real == nullptr) real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, symbol));
    return real(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    static Open real = nullptr;
    const int result = forward(real, "open", path, flags, args);
    va_end(args);
    return result;
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    static Open real = nullptr;
    const int result = forward(real, "open64", path, flags, args);
    va_end(args);
    return result;
}
