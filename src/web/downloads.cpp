// Opening a download: the written file's device and inode, recorded when it
// was written, against those of what the name opens now.
#include "web/downloads.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "web/file_writes.hpp"

namespace web {
namespace {

Download refused(std::string message) {
    Download download;
    download.status = 404;
    download.message = std::move(message);
    return download;
}

// RFC 5987's attr-char: what filename* carries as it is.
bool plainInExtendedValue(unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return true;
    for (const char c : std::string_view("!#$&+-.^_`|~")) {
        if (byte == static_cast<unsigned char>(c)) return true;
    }
    return false;
}

}  // namespace

OpenFile::~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Download openDownload(const std::string& name, const FileWrites& writes) {
    const std::optional<FileIdentity> written = writes.written(name);
    if (!written) return refused("file non scritto da questa sessione: " + name);
    // O_NOFOLLOW refuses a link put in the file's place; O_NONBLOCK keeps a
    // FIFO from holding the worker until a writer comes.
    auto file = std::make_shared<const OpenFile>(
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file->descriptor() < 0) return refused("file non leggibile: " + name);
    struct stat info {};
    if (::fstat(file->descriptor(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !(FileIdentity{info.st_dev, info.st_ino} == *written)) {
        return refused("file cambiato dopo la scrittura: " + name);
    }
    Download download;
    download.file = std::move(file);
    download.size = static_cast<std::uint64_t>(info.st_size);
    download.disposition = contentDisposition(name);
    return download;
}

std::string contentDisposition(const std::string& name) {
    std::string quoted;
    std::string encoded;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // One '_' for each character past ASCII: for its first byte, none
        // for the bytes that continue it.
        if (c == '"' || c == '\\') quoted += '\\';
        if (byte < 0x80) quoted += c;
        if (byte >= 0xc0) quoted += '_';
        if (plainInExtendedValue(byte)) {
            encoded += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return "attachment; filename=\"" + quoted + "\"; filename*=UTF-8''" + encoded;
}

}  // namespace web
