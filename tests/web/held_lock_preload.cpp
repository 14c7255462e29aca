// A library preloaded into poligoni-web whose lock another thread holds for
// ever, as some thread holds a library's lock at any instant: write() takes it
// in any process but the one that loaded the library. A process started
// afresh loads the library again and never waits; a copy of the server made
// by fork waits for ever on its first write.
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

pthread_mutex_t held = PTHREAD_MUTEX_INITIALIZER;
pid_t loadedBy = 0;
using Write = ssize_t (*)(int, const void*, size_t);
Write realWrite = nullptr;

void* holdForEver(void*) {
    pthread_mutex_lock(&held);
    for (;;) pause();
}

// The holder takes no signal: the server's own thread answers them.
__attribute__((constructor)) void start() {
    realWrite = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    loadedBy = getpid();
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    pthread_t holder;
    if (pthread_create(&holder, nullptr, holdForEver, nullptr) == 0) pthread_detach(holder);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    if (getpid() != loadedBy) {
        pthread_mutex_lock(&held);
        pthread_mutex_unlock(&held);
    }
    return realWrite(descriptor, bytes, count);
}
