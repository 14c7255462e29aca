// Finds where a name leads, following its symbolic links one by one as the
// system would follow them to open it, each checked before it is followed.
#include "files/file_target.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

namespace {

// The system's own bound on the links followed for one name.
constexpr int kMaxLinks = 40;

void splitPath(const std::string& path, FileTarget& target) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        target.directory.assign(1, '.');
        target.baseName = path;
    } else {
        target.directory = path.substr(0, slash == 0 ? 1 : slash);
        target.baseName = path.substr(slash + 1);
    }
}

// The kernel's rule on links in shared directories (fs.protected_symlinks),
// kept here as well, since the kernel may be set not to keep it: a link in a
// sticky, world-writable directory is followed only by its owner, or where
// its owner owns the directory too. Otherwise anyone could point a name that
// another user is about to write at a file of that user's.
bool mayFollow(const std::string& path, const struct stat& link) {
    FileTarget where;
    splitPath(path, where);
    struct stat directory {};
    if (stat(where.directory.c_str(), &directory) != 0) return false;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    if ((directory.st_mode & kShared) != kShared || link.st_uid == geteuid() || link.st_uid == directory.st_uid) {
        return true;
    }
    errno = EACCES;
    return false;
}

// Replaces path with the target of the link at path, whose status is link,
// relative to the directory of the link. Returns false, with errno set, where
// the link is not followed.
bool followLink(std::string& path, const struct stat& link) {
    if (!mayFollow(path, link)) return false;
    char text[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), text, sizeof text);
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) == sizeof text) {
        errno = ENAMETOOLONG;
        return false;
    }
    const std::string linked(text, static_cast<std::size_t>(length));
    const std::size_t slash = path.find_last_of('/');
    path = linked.front() == '/' || slash == std::string::npos ? linked : path.substr(0, slash + 1) + linked;
    return true;
}

// Checks the links among path's directories, each as mayFollow lets it be
// followed; its last name is the caller's. A directory that cannot be seen
// passes: the file's opening tells.
bool directoriesFollowed(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (path[slash - 1] == '/') continue;
        const std::string directory = path.substr(0, slash);
        struct stat status {};
        if (lstat(directory.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && !mayFollow(directory, status)) {
            return false;
        }
    }
    return true;
}

// In a directory with the sticky bit only the owners of the file or of the
// directory may rename over the file.
bool mayReplaceIn(const FileTarget& target) {
    struct stat directory {};
    if (stat(target.directory.c_str(), &directory) != 0) return true;  // creating the file will tell
    const uid_t user = geteuid();
    return (directory.st_mode & S_ISVTX) == 0 || user == 0 || user == target.existing.st_uid ||
           user == directory.st_uid;
}

// Opens the name as mode "w" would open it, through its links, without
// creating or changing anything: the kernel's own rules on following a link
// refuse it here, before the links are followed by hand below. A name that
// leads nowhere yet passes, as mode "w" would create it.
bool kernelFollows(const std::string& name) {
    const int probe = open(name.c_str(), O_PATH | O_CLOEXEC);
    if (probe < 0) return errno == ENOENT;
    close(probe);
    return true;
}

// Where a name leads: the file's identity when it exists, else its
// directory's real path and its name there.
struct Resolved {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;
};

bool resolve(const std::string& name, Resolved& resolved) {
    std::string path = name;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) return false;
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            resolved = {true, status.st_dev, status.st_ino, {}};
            return true;
        }
        if (links == kMaxLinks || !followLink(path, status)) return false;
    }
    FileTarget target;
    splitPath(path, target);
    const std::unique_ptr<char, decltype(&free)> directory(realpath(target.directory.c_str(), nullptr), &free);
    if (!directory) return false;
    resolved.path = std::string(directory.get()) + "/" + target.baseName;
    return true;
}

}  // namespace

bool leadToSameFile(const std::string& a, const std::string& b) {
    Resolved first;
    Resolved second;
    if (!resolve(a, first) || !resolve(b, second) || first.exists != second.exists) return false;
    if (first.exists) return first.device == second.device && first.inode == second.inode;
    return first.path == second.path;
}

bool findTarget(const std::string& name, FileTarget& target) {
    if (!kernelFollows(name)) return false;
    std::string path = name;
    for (int links = 0;; ++links) {
        if (!directoriesFollowed(path)) return false;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) return false;
            target.kind = FileTarget::Kind::New;
            break;
        }
        if (S_ISLNK(status.st_mode)) {
            if (links == kMaxLinks) {
                errno = ELOOP;
                return false;
            }
            if (!followLink(path, status)) return false;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return false;
        }
        target.kind = S_ISREG(status.st_mode) ? FileTarget::Kind::Existing : FileTarget::Kind::InPlace;
        target.existing = status;
        break;
    }
    splitPath(path, target);
    if (target.kind != FileTarget::Kind::Existing) return true;
    // Opened for writing through the name as given and closed untouched: the
    // same check mode "w" makes.
    const int probe = open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return false;
    close(probe);
    if (!mayReplaceIn(target)) {
        errno = EPERM;
        return false;
    }
    return true;
}
