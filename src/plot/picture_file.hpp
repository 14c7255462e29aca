#pragma once
// The picture's file, written under a temporary name beside it and renamed
// to its own name only once it is complete: a run that fails leaves no
// picture behind, and an older picture of that name stays as it was.

#include <cairo.h>

#include <cstdio>
#include <string>

class PictureFile {
public:
    explicit PictureFile(std::string name);
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    ~PictureFile();  // an uncommitted temporary file is removed

    // False when the temporary file cannot be created; reason() tells why.
    bool create();

    // cairo's write function, with the PictureFile as its closure.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);

    // Closes the temporary file and gives it the picture's name. False, with
    // the temporary file removed, when a write, the close or the rename failed.
    bool commit();

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

private:
    void discard();

    std::string name_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::string reason_;
};
