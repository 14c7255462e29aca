// Holds the rows of the table of formats, checked to stand in their kinds'
// order, and reads the names, letters and lists through them.
#include "formats/format_table.hpp"

#include <cctype>

#include "common/file_names.hpp"
#include "pattern_format/csv_format.hpp"
#include "pattern_format/matlab_format.hpp"
#include "pattern_format/npy_format.hpp"
#include "pattern_format/snns_format.hpp"
#include "pattern_format/svmlight_format.hpp"
#include "pattern_reading/format_readers.hpp"
#include "writers/fast/chunking.hpp"
#include "writers/fast/fast_csv_writer.hpp"
#include "writers/fast/fast_matlab_writer.hpp"
#include "writers/fast/fast_npy_writer.hpp"
#include "writers/fast/fast_snns_writer.hpp"
#include "writers/fast/fast_svmlight_writer.hpp"
#include "writers/plain/plain_writers.hpp"

namespace {

// Returns a first line as a refusal quotes it: without its line end.
constexpr std::string_view withoutLineEnd(std::string_view line) { return line.substr(0, line.size() - 1); }

// The order of the rows counts twice. formatOf uses the kind as an index, and readPatternStream
// hands a file to the first row whose recogniser takes its first line, so two recognisers must not
// accept the same line unless the earlier row is meant to win. A letter of '\0' keeps a format out
// of the dialogue; its name still works with -f.
constexpr FileFormat kFormats[] = {
    {.kind = FileKind::Snns,
     .name = "snns",
     .letter = 's',
     .extension = snns_format::kExtension,
     .title = "SNNS",
     .helpWords = "file SNNS (.pat)",
     .plotHelpWords = "file SNNS .pat",
     .firstLine = withoutLineEnd(snns_format::kFirstLine),
     .writePlain = writePlainSnns,
     .writeFast = writeFastSnns,
     .fastFrom = snnsChunkPatterns,
     .recognises = [](std::string_view line) { return line == snns_format::kFirstLine; },
     .read = readSnnsPatterns},
    {.kind = FileKind::Matlab,
     .name = "matlab",
     .letter = 'm',
     .extension = matlab_format::kExtension,
     .title = "MATLAB",
     .helpWords = "script MATLAB (.m)",
     .plotHelpWords = "script Matlab .m",
     .firstLine = withoutLineEnd(matlab_format::kFirstLine),
     .writePlain = writePlainMatlab,
     .writeFast = writeFastMatlab,
     .fastFrom = [](int) { return matlabChunkPatterns(); },
     .recognises = [](std::string_view line) { return line == matlab_format::kFirstLine; },
     .read = readMatlabPatterns},
    {.kind = FileKind::Csv,
     .name = "csv",
     .letter = '\0',
     .extension = csv_format::kExtension,
     .title = "CSV",
     .helpWords = "CSV (.csv)",
     .plotHelpWords = "file CSV .csv",
     .firstLine = "x,y,poligono_1,...,nessuno",
     .writePlain = writePlainCsv,
     .writeFast = writeFastCsv,
     .fastFrom = tableChunkPatterns,
     .recognises =
         [](std::string_view line) {
             // The separator must follow the input columns at once, so a header that ends there,
             // or whose last column name runs on, is not taken for CSV. The first test also guards
             // substr, which throws when the line is shorter than the columns.
             return line.starts_with(csv_format::kInputColumns) &&
                    line.substr(csv_format::kInputColumns.size()).starts_with(csv_format::kSeparator);
         },
     .read = [](PatternScanner& scan, long long, PatternSet& set) { readCsvPatterns(scan, set); }},
    {.kind = FileKind::Npy,
     .name = "npy",
     .letter = '\0',
     .extension = npy_format::kExtension,
     .title = "NumPy",
     .helpWords = "array NumPy (.npy)",
     .plotHelpWords = "NumPy .npy",
     .firstLine = "\\x93NUMPY...",
     .writePlain = writePlainNpy,
     .writeFast = writeFastNpy,
     .fastFrom = tableChunkPatterns,
     .recognises = [](std::string_view line) { return line.starts_with(npy_format::kMagic.substr(0, 6)); },
     .read = readNpyPatterns},
    {.kind = FileKind::Svmlight,
     .name = "svmlight",
     .letter = '\0',
     .extension = svmlight_format::kExtension,
     .title = "svmlight",
     .helpWords = "svmlight (.svm)",
     .plotHelpWords = "svmlight .svm",
     .firstLine = "1,2 1:X 2:Y",
     .writePlain = writePlainSvmlight,
     .writeFast = writeFastSvmlight,
     .fastFrom = tableChunkPatterns,
     .recognises = looksLikeSvmlight,
     .read = readSvmlightPatterns},
};

// Tells whether each row stands at its kind's place, so that formatOf is an
// index.
constexpr bool rowsInKindOrder() {
    // The walk goes over the rows and not over the enumerators, so a new FileKind needs its row
    // added here at the same place.
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (static_cast<std::size_t>(kFormats[i].kind) != i) return false;
    }
    return true;
}
// Checked while compiling: two rows swapped by mistake stop the build, where formatOf would
// otherwise return another format's row.
static_assert(rowsInKindOrder());

// fileKindsNamed asks the formats before the groups, so a group needs a name and a letter that no
// row uses, or it is never reached.
constexpr FormatGroup kGroups[] = {
    {"both", 'e', "SNNS e MATLAB", {FileKind::Snns, FileKind::Matlab}},
};

// Only the word is lowered, so the letters in the tables must be lower case. The test for '\0'
// keeps a format without a letter from matching a word made of one null character, and the casts
// are there because tolower is undefined for a negative char.
bool isLetter(std::string_view word, char letter) {
    return letter != '\0' && word.size() == 1 &&
           std::tolower(static_cast<unsigned char>(word[0])) == static_cast<unsigned char>(letter);
}

}  // namespace

std::span<const FileFormat> fileFormats() { return kFormats; }

// Nothing checks the index: kind must be one of the enumerators.
const FileFormat& formatOf(FileKind kind) { return kFormats[static_cast<std::size_t>(kind)]; }

std::string formatList(std::string_view FileFormat::*field, std::string_view last) {
    std::string list;
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        // With five rows, i from 1 to 3 puts ", " before the field and i = 4, the last row, puts
        // `last`.
        if (i != 0) list += i + 1 == std::size(kFormats) ? last : ", ";
        list += kFormats[i].*field;
    }
    return list;
}

std::string_view extensionOf(FileKind kind) { return formatOf(kind).extension; }

// baseName is taken as it stands, folders included. An empty one would give the extension alone,
// which writeSetFile refuses before it calls this.
std::string fileNameOf(FileKind kind, std::string_view baseName) {
    return std::string(baseName) + std::string(extensionOf(kind));
}

std::span<const FormatGroup> formatGroups() { return kGroups; }

std::string formatLetters() {
    std::string letters;
    // The comma depends on what is already in the list and not on the row's place, so the rows
    // without a letter leave no gap: s, then m, three rows skipped, then the group's e.
    const auto add = [&](char letter) {
        if (letter == '\0') return;
        if (!letters.empty()) letters += ", ";
        letters += letter;
    };
    for (const FileFormat& format : kFormats) add(format.letter);
    for (const FormatGroup& group : kGroups) add(group.letter);
    return letters;
}

std::string namesOf(FileKinds kinds, std::string_view separator) {
    // Walking the table rather than the set gives the same order however the kinds were added; an
    // empty set gives an empty string.
    std::string names;
    for (const FileFormat& format : kFormats) {
        if (!kinds.has(format.kind)) continue;
        if (!names.empty()) names += separator;
        names += format.name;
    }
    return names;
}

FileKinds fileKindsNamed(std::string_view word) {
    for (const FileFormat& format : kFormats) {
        // The braces build a set of one kind: "S" and "Snns" both give SNNS alone, while "E"
        // passes every row and is found among the groups.
        if (isLetter(word, format.letter) || equalIgnoringCase(word, format.name)) return {format.kind};
    }
    for (const FormatGroup& group : kGroups) {
        if (isLetter(word, group.letter) || equalIgnoringCase(word, group.name)) return group.kinds;
    }
    return {};
}

// The view covers the parameter itself, with no null after it; it need only last for this call,
// since the result holds no text.
FileKinds fileKindsOf(char letter) { return fileKindsNamed(std::string_view(&letter, 1)); }
