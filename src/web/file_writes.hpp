#pragma once
// The one write of pattern files that may run at a time: the command line's
// scripted run in a process of its own, so that a cancel or a signal abandons
// the file in progress exactly as it abandons the command line's (the old file
// stays), its progress looked at while it runs; and which files it wrote, by
// their device and inode, so that a download serves only those.

#include <sys/types.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace web {

struct WrittenFile {
    std::string name;
    unsigned long long bytes;
};

struct WriteResult {
    enum class Kind { Written, Refused, Failed, Cancelled, Busy };
    Kind kind = Kind::Written;
    std::vector<WrittenFile> files;  // complete on disk, in the order written
    std::string message;             // the command line's standard error, trimmed
    int exitStatus = 0;
};

// Which file a name led to when it was written.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

struct WriteProgress {
    bool running = false;
    int filesDone = 0;
    int filesTotal = 0;
    unsigned long long bytes = 0;  // written by the run so far
    // The part of the whole run done, from 0 to 1: the files done, and of the
    // file being written the bytes written of the size set aside for it.
    double fraction = 0;
};

// The write's process is this program started afresh, never a copy of the
// server made by fork: a copy of a threaded process holds every lock another
// thread held at that instant (the allocator's, a preloaded library's) with
// no thread left to release it, and could wait on one for ever.
//
// Whether argv asks for the write's process rather than the server: the
// first argument is the one run() passes.
bool isWriteProcess(int argc, char** argv);

// The write's process: the scripted run of the arguments run() passed, with
// the polygons' words read whole from its standard input, a pipe; each file
// written and then its standard error go to the descriptor the server reads.
// Nothing is written anywhere else: no scratch file can be left behind,
// whatever signal ends it. Returns its exit status.
// REQUIRES: isWriteProcess(argc, argv).
int runWriteProcess(int argc, char** argv);

class FileWrites {
public:
    // Runs `poligoni` arguments (a scripted run) in a process of its own in
    // the working directory, the polygons given as a polygon file's words
    // (the file that -p names is not opened); files is the number of files
    // it writes, for the progress. Busy at once when another write runs.
    WriteResult run(const std::vector<std::string>& arguments, const std::vector<std::string>& polygonWords,
                    int files);

    WriteProgress progress() const;

    // Ends the running write, if any, with signal (SIGTERM for a cancel):
    // the file in progress is abandoned. True when one was running.
    bool stop(int signal);

    // The file a write of this process completed under name, as it was
    // then; none for a name no write completed, or that led to anything
    // but a regular file once written.
    std::optional<FileIdentity> written(const std::string& name) const;

private:
    std::mutex running_;
    mutable std::mutex state_;
    pid_t child_ = -1;
    bool cancelled_ = false;
    int filesDone_ = 0;
    int filesTotal_ = 0;
    unsigned long long bytesBeforeFile_ = 0;  // what the run had written when its file in progress began
    std::map<std::string, FileIdentity> written_;
};

}  // namespace web
