// Creates the file where its final name is, out of sight, and links or
// renames it there: each step constant time, whatever the file's size.
#include "files/staged_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "files/descriptor_writes.hpp"

namespace {
// Atomic: the writes of several threads read it.
std::atomic<bool> unnamedRefused = false;
}  // namespace

namespace write_seams {
void refuseUnnamedFiles(bool refuse) noexcept { unnamedRefused = refuse; }
bool unnamedFilesRefused() noexcept { return unnamedRefused; }
}  // namespace write_seams

namespace {

constexpr int kNameAttempts = 100;
// Room for the dot, the suffix and the dot before it within a name's 255 bytes.
constexpr std::size_t kKeptNameBytes = 200;

// Returns ".NAME.XXXXXX", beside the file and hidden like it: six letters or
// digits from the clock, the process and a count of the names made. They need
// not be secret: every name is taken with O_EXCL or by a link, which fail on a
// name that exists, and the next try takes another.
std::string temporaryNameFor(const std::string& baseName) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned long long> made = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // splitmix64 over the three, so that neighbouring inputs give unlike names.
    const unsigned long long count = made.fetch_add(1) + 1;
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                               static_cast<unsigned long long>(now.tv_sec) << 30 ^
                               static_cast<unsigned long long>(getpid()) << 40 ^ count * 0x9E3779B97F4A7C15ull;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    std::string name = "." + baseName.substr(0, kKeptNameBytes) + ".";
    for (int k = 0; k < 6; ++k, mixed /= sizeof kLetters - 1) name += kLetters[mixed % (sizeof kLetters - 1)];
    return name;
}

// Gives an unnamed file a name through its /proc entry, which needs no
// privilege.
int linkUnnamed(int descriptor, int directory, const std::string& name) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    return linkat(AT_FDCWD, path, directory, name.c_str(), AT_SYMLINK_FOLLOW);
}

// errnos by which open refuses O_TMPFILE where the file system or the kernel
// has none.
bool unnamedUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

bool StagedFile::create(const FileTarget& target) {
    discard();
    target_ = target;
    duringWrite_.emplace();
    bool opened = false;
    if (target.kind == FileTarget::Kind::InPlace) {
        placement_ = Placement::InPlace;
        const std::string path = target.directory + "/" + target.baseName;
        descriptor_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        opened = descriptor_ >= 0;
    } else {
        directory_ = open(target.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (directory_ >= 0) {
            opened = openUnnamed();
            if (!opened && unnamedUnsupported(errno)) opened = openUnderTemporaryName();
        }
    }
    if (!opened) {
        const int error = errno;
        discard();
        errno = error;
        return false;
    }
    if (target.kind == FileTarget::Kind::Existing) keepOwnerAndMode();
    return true;
}

// The unnamed file is linked through /proc at the end: without /proc it is
// as unsupported as on a file system that has none.
bool StagedFile::openUnnamed() {
    placement_ = Placement::Unnamed;
    if (write_seams::unnamedFilesRefused() || access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return false;
    }
    descriptor_ = openat(directory_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return descriptor_ >= 0;
}

bool StagedFile::openUnderTemporaryName() {
    placement_ = Placement::TemporaryName;
    const write_signals::Held held;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(target_.baseName);
        descriptor_ = openat(directory_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            noteTemporary(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the file the replaced file's mode, and its owner and group where this
// user may give them, as writing the file in place would have kept them.
void StagedFile::keepOwnerAndMode() {
    const struct stat& old = target_.existing;
    if (fchown(descriptor_, old.st_uid, old.st_gid) != 0) {
        const int ignored = fchown(descriptor_, static_cast<uid_t>(-1), old.st_gid);
        (void)ignored;
    }
    const int ignored = fchmod(descriptor_, old.st_mode & 07777);
    (void)ignored;
}

bool StagedFile::append(const char* bytes, std::size_t size) { return writeWhole(descriptor_, bytes, size); }

bool StagedFile::seekTo(unsigned long long offset) {
    return lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool StagedFile::complete(unsigned long long length) {
    if (placement_ == Placement::InPlace) {
        const bool closed = closeDescriptor();
        const int error = errno;
        discard();
        errno = error;
        return closed;
    }
    bool done = cutToLength(descriptor_, length);
    if (done) {
        const write_signals::Held held;
        done = placement_ == Placement::Unnamed ? linkUnnamedFile() : renameTemporary();
    }
    const int error = errno;
    discard();
    errno = error;
    return done;
}

// A free name is linked at once; a name in use is replaced by a rename from
// a temporary name, as a link cannot take a name that is in use.
bool StagedFile::linkUnnamedFile() {
    if (linkUnnamed(descriptor_, directory_, target_.baseName) == 0) {
        if (closeDescriptor()) return true;
        const int error = errno;
        unlinkat(directory_, target_.baseName.c_str(), 0);
        errno = error;
        return false;
    }
    if (errno != EEXIST) return false;
    for (int attempt = 0;; ++attempt) {
        const std::string temporary = temporaryNameFor(target_.baseName);
        if (linkUnnamed(descriptor_, directory_, temporary) == 0) {
            noteTemporary(temporary);
            break;
        }
        if (errno != EEXIST || attempt + 1 == kNameAttempts) return false;
    }
    return renameTemporary();
}

bool StagedFile::renameTemporary() {
    if (!closeDescriptor() || renameat(directory_, temporaryName_.c_str(), directory_, target_.baseName.c_str()) != 0) {
        return false;  // discard() removes the temporary name
    }
    write_signals::forgetTemporary(note_);
    note_ = write_signals::kNoNote;
    temporaryName_.clear();
    return true;
}

bool StagedFile::closeDescriptor() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return close(descriptor) == 0;
}

void StagedFile::noteTemporary(const std::string& name) {
    temporaryName_ = name;
    note_ = write_signals::noteTemporary(directory_, name.c_str());
}

void StagedFile::discard() {
    if (descriptor_ >= 0) closeDescriptor();
    if (!temporaryName_.empty()) {
        const write_signals::Held held;
        unlinkat(directory_, temporaryName_.c_str(), 0);
        write_signals::forgetTemporary(note_);
        note_ = write_signals::kNoNote;
        temporaryName_.clear();
    }
    if (directory_ >= 0) {
        close(directory_);
        directory_ = -1;
    }
    duringWrite_.reset();
}
