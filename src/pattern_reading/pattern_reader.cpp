// Opening a pattern file, telling its format from the first line, and
// handing the set over only when the whole file was read.
#include "pattern_reading/pattern_reader.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "pattern_reading/csv_reader.hpp"
#include "pattern_reading/matlab_reader.hpp"
#include "pattern_reading/npy_reader.hpp"
#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/snns_reader.hpp"
#include "pattern_reading/svmlight_reader.hpp"
#include "table_formats/csv_format.hpp"
#include "table_formats/npy_format.hpp"

namespace {

// The line end is part of both texts, so a first line that merely begins this way does not match.
// The refusal message cuts it off.
constexpr std::string_view kSnnsFirstLine = "SNNS pattern definition file V1.4\n";
constexpr std::string_view kMatlabFirstLine = "% Matlab pattern definition file V5.2\n";

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The size of a regular file, else -1.
long long sizeOf(std::FILE* file) {
    // A pipe or a device has no size to compare with, and the readers skip their size checks on a
    // negative value.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<long long>(status.st_size);
}

}  // namespace

// Everything is read into a local set, moved into the caller's only on success, so a refused file
// leaves set as it was. The file is not closed here.
PatternReadOutcome readPatternStream(std::FILE* file, const std::string& name, long long fileBytes, PatternSet& set) {
    PatternScanner scan(file, name);
    PatternSet read;
    if (scan.allocate()) {
        // The first read happens here. A read error also looks like the end, but has already left
        // its own reason.
        if (scan.atEnd()) {
            if (!scan.failed()) scan.fail("il file e' vuoto");
        } else if (scan.lookingAt(kSnnsFirstLine)) {
            readSnnsPatterns(scan, fileBytes, read);
        } else if (scan.lookingAt(kMatlabFirstLine)) {
            // These tests take nothing from the scanner, so the chosen reader starts at the first
            // byte and checks the opening itself.
            readMatlabPatterns(scan, fileBytes, read);
        } else if (scan.lookingAt(npy_format::kMagic.substr(0, 6))) {
            // Six bytes leave the version out, so an array of another version still reaches
            // readNpyPatterns, which names it in the refusal.
            readNpyPatterns(scan, fileBytes, read);
        } else if (scan.lookingAt(std::string(csv_format::kInputColumns) + csv_format::kSeparator)) {
            // No file size is passed here or for svmlight: neither format announces a count to
            // check against it.
            readCsvPatterns(scan, read);
        } else if (looksLikeSvmlight(scan.ahead(PatternScanner::kLookahead))) {
            readSvmlightPatterns(scan, read);
        } else {
            scan.fail("non e' un file di pattern: la prima riga non e' \"" +
                      std::string(kSnnsFirstLine.substr(0, kSnnsFirstLine.size() - 1)) + "\" ne' \"" +
                      std::string(kMatlabFirstLine.substr(0, kMatlabFirstLine.size() - 1)) + "\"");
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
