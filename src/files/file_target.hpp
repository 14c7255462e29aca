#pragma once
// Finds what a file's name leads to before it is written, its symbolic links
// followed one by one, under the rule that keeps a link another user planted
// in a shared directory from being followed.

#include <sys/stat.h>

#include <string>

// What a pattern file's name leads to, found before anything is written: a
// new file, an existing regular file to be replaced, or a device or FIFO to be
// written in place, with symbolic links followed to the file they name.
struct FileTarget {
    enum class Kind { New, Existing, InPlace };
    Kind kind = Kind::New;
    std::string directory;  // where the file is, "." for a bare name
    std::string baseName;   // its name in that directory
    struct stat existing {};  // Existing: the file that will be replaced
};

// Follows name's symbolic links and tells what it leads to. False, with errno
// set, for a name that mode "w" could not open (a directory, an existing
// file the user may not write, a name too long), whose file could not be
// replaced whole (an existing file in a sticky directory that is someone
// else's), or that goes through a link that is not followed, to the file or
// to one of its directories: one in a sticky, world-writable directory whose
// owner is neither this user nor the directory's owner (EACCES), whatever
// the kernel's fs.protected_symlinks says. A missing or unwritable directory shows only when the file is
// created in it.
bool findTarget(const std::string& name, FileTarget& target);

// Returns true when names a and b lead to one file: the same device and inode
// where the file exists, else the same name in the same directory, links
// followed in both. Names that cannot be resolved are taken as different.
bool leadToSameFile(const std::string& a, const std::string& b);
