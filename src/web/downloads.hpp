#pragma once
// A download of a file this server wrote: opened without following a link
// and without waiting on a FIFO, and served only while its name still leads
// to the very file written; its name in the header as RFC 6266 spells it.

#include <cstdint>
#include <memory>
#include <string>

namespace web {

class FileWrites;

// An open descriptor, closed with the object.
class OpenFile {
public:
    explicit OpenFile(int descriptor) noexcept : descriptor_(descriptor) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

struct Download {
    int status = 200;
    std::string message;  // why it is refused, when status is not 200
    std::shared_ptr<const OpenFile> file;
    std::uint64_t size = 0;
    std::string disposition;  // the Content-Disposition header's value
};

// The file a write of writes completed under name, opened for reading: 404
// with the reason when no write completed it, when it cannot be opened (a
// link now stands there), or when it is no longer the file written (another
// file, or a FIFO or device, in its place). Never blocks.
Download openDownload(const std::string& name, const FileWrites& writes);

// `attachment; filename="..."; filename*=UTF-8''...`: the quoted name with
// '"' and '\' escaped and each character past ASCII as '_', then the whole name
// percent-encoded, which clients that know the form take instead.
// REQUIRES: name holds no control character, as no name a write takes does.
std::string contentDisposition(const std::string& name);

}  // namespace web
