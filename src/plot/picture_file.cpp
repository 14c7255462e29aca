// The temporary file beside the picture, its mode as a newly created file's,
// and the rename that completes it.
#include "plot/picture_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

PictureFile::PictureFile(std::string name) : name_(std::move(name)) {}

// Does nothing after a successful commit, which has cleared both the stream and the temporary
// name.
PictureFile::~PictureFile() { discard(); }

bool PictureFile::create() {
    const std::size_t slash = name_.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : name_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name_ : name_.substr(slash + 1);
    // The same directory keeps the later rename within one file system: "out/a.png" gives
    // "out/.a.png." and six characters that mkstemp fills in.
    std::string pattern = directory + "." + base + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        reason_ = std::strerror(errno);
        return false;
    }
    // Set only once the file exists, so discard never removes a name that was not created here.
    temporary_ = pattern;
    // The mode a file created with fopen would have.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so the old value goes back at once. A mask of 022
    // gives mode 0644 in place of mkstemp's 0600.
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    file_ = fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        reason_ = std::strerror(errno);
        // Without a stream nothing owns the descriptor, so it is closed here, after errno has been
        // read.
        close(descriptor);
        discard();
        return false;
    }
    return true;
}

cairo_status_t PictureFile::write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PictureFile*>(closure);
    if (self->file_ == nullptr || std::fwrite(data, 1, length, self->file_) != length) {
        // The first failure's reason is kept, and a non-empty reason makes commit refuse the file.
        if (self->reason_.empty()) self->reason_ = std::strerror(errno);
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

bool PictureFile::commit() {
    if (file_ == nullptr || !reason_.empty()) {
        discard();
        return false;
    }
    // Buffered bytes may fail only now, on a full disk for example. The flush's errno is saved
    // because fclose can overwrite it.
    const bool flushed = std::fflush(file_) == 0;
    const int error = errno;
    const bool closed = std::fclose(file_) == 0;
    // fclose releases the stream even when it fails, so discard must not close it again.
    file_ = nullptr;
    if (!flushed || !closed) {
        reason_ = std::strerror(flushed ? errno : error);
        discard();
        return false;
    }
    if (std::rename(temporary_.c_str(), name_.c_str()) != 0) {
        reason_ = std::strerror(errno);
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void PictureFile::discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}
