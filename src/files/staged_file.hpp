#pragma once
// The open file a pattern file is written into. A regular file is written
// unnamed in its directory (O_TMPFILE) or, where the file system refuses
// that, under a temporary name beside it, and takes its final name only once
// it is complete: at every instant the final name holds the previous file or
// the complete new one. A device or FIFO is written in place.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/write_signals.hpp"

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
// file the user may not write, a name too long) or whose file could not be
// replaced whole (an existing file in a sticky directory that is someone
// else's). A missing or unwritable directory shows only when the file is
// created in it.
bool findTarget(const std::string& name, FileTarget& target);

// True when names a and b lead to one file: the same device and inode where
// the file exists, else the same name in the same directory, links followed
// in both. Names that cannot be resolved are taken as different.
bool leadToSameFile(const std::string& a, const std::string& b);

class StagedFile {
public:
    enum class Placement { Unnamed, TemporaryName, InPlace };

    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() { discard(); }

    // Opens the file for target; the final name is not touched. False, with
    // errno set, when it cannot be created.
    bool create(const FileTarget& target);

    bool isOpen() const { return descriptor_ >= 0; }
    Placement placement() const { return placement_; }
    // The open file, for writes at any offset.
    int descriptor() const { return descriptor_; }

    // Writes all of bytes at the file's current offset. False, with errno set.
    bool append(const char* bytes, std::size_t size);

    // Moves the current offset to offset, for appending after text written
    // at given offsets. False, with errno set.
    // REQUIRES: not a device or FIFO written in place.
    bool seekTo(unsigned long long offset);

    // Cuts a regular file to length and gives it its final name, replacing
    // the previous file there. False, with errno set, when that fails; the
    // file is then discarded and the previous one untouched.
    bool complete(unsigned long long length);

    // Closes the file and removes what was written, under any name; a device
    // or FIFO is only closed.
    void discard();

private:
    bool openUnnamed();
    bool openUnderTemporaryName();
    void keepOwnerAndMode();
    bool linkUnnamedFile();
    bool renameTemporary();
    bool closeDescriptor();
    void noteTemporary(const std::string& name);

    std::optional<write_signals::DuringWrite> duringWrite_;
    FileTarget target_;
    Placement placement_ = Placement::Unnamed;
    int descriptor_ = -1;
    int directory_ = -1;
    std::string temporaryName_;  // empty while the file has no temporary name
    int note_ = write_signals::kNoNote;
};

namespace write_seams {
// A test seam: files are then written under a temporary name, as where the
// file system offers no unnamed files. Production code never arms it. Safe to
// read from several threads at once.
void refuseUnnamedFiles(bool refuse) noexcept;
bool unnamedFilesRefused() noexcept;
}  // namespace write_seams
