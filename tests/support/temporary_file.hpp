#pragma once
// An anonymous file holding the given content, open for reading from its
// start, for tests that hand a polygon file stream to the readers in process.

#include <cstdio>
#include <string>

struct TemporaryFile {
    explicit TemporaryFile(const std::string& content) : file(std::tmpfile()) {
        std::fwrite(content.data(), 1, content.size(), file);
        std::rewind(file);
    }
    ~TemporaryFile() { std::fclose(file); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    std::FILE* file;
};
