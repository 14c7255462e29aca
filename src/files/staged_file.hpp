#pragma once
// Holds the open file a pattern file is written into. A regular file is written
// unnamed in its directory (O_TMPFILE) or, where the file system refuses
// that, under a temporary name beside it, and takes its final name only once
// it is complete: at every instant the final name holds the previous file or
// the complete new one. A device or FIFO is written in place.

#include <optional>
#include <string>

#include "files/file_target.hpp"
#include "files/write_signals.hpp"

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
    // Returns the open file's descriptor, for writes at any offset.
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
// Arms a test seam: files are then written under a temporary name, as where the
// file system offers no unnamed files. Production code never arms it. Safe to
// read from several threads at once.
void refuseUnnamedFiles(bool refuse) noexcept;
bool unnamedFilesRefused() noexcept;
}  // namespace write_seams
