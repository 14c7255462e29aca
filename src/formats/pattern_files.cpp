// Opens a pattern file, tells its format from its whole first line by each
// row's recogniser, and hands the set over only when the whole file was read.
#include "formats/pattern_files.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "formats/format_table.hpp"
#include "pattern_reading/pattern_scanner.hpp"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returns the size of a regular file, else -1.
long long sizeOf(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<long long>(status.st_size);
}

// Names every format with the first line it would have:
// "... un file SNNS ("..."), MATLAB ("..."), ... o svmlight ("...")".
std::string notAnyFormat() {
    std::string text = "non e' un file di pattern: la prima riga non e' quella di un file ";
    const auto formats = fileFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i != 0) text += i + 1 == formats.size() ? " o " : ", ";
        text += std::string(formats[i].title) + " (\"" + std::string(formats[i].firstLine) + "\")";
    }
    return text;
}

// Returns the row whose recogniser takes the first line, or null.
const FileFormat* formatOfFirstLine(std::string_view firstLine) {
    for (const FileFormat& format : fileFormats()) {
        if (format.recognises(firstLine)) return &format;
    }
    return nullptr;
}

}  // namespace

PatternReadOutcome readPatternStream(std::FILE* file, const std::string& name, long long fileBytes, PatternSet& set) {
    PatternScanner scan(file, name);
    PatternSet read;
    if (scan.allocate()) {
        if (scan.atEnd()) {
            if (!scan.failed()) scan.fail("il file e' vuoto");
        } else if (const FileFormat* format = formatOfFirstLine(scan.lineAhead())) {
            format->read(scan, fileBytes, read);
        } else {
            scan.fail(notAnyFormat());
        }
    }
    if (scan.failed()) return {false, scan.reason()};
    set = std::move(read);
    return {true, {}};
}

PatternReadOutcome readPatternFile(const std::string& name, PatternSet& set) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(name.c_str(), "rb"));
    if (!file) return {false, name + ": impossibile aprire il file: " + std::strerror(errno)};
    return readPatternStream(file.get(), name, sizeOf(file.get()), set);
}
