#pragma once
// Declares the table of formats, in which one row for each kind of pattern file
// holds all that the program knows of it.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "files/write_outcome.hpp"
#include "pattern_reading/pattern_scanner.hpp"
#include "pattern_reading/pattern_set.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// A row holds the names -f takes, the extension, the writers, the reader and
// what the help and the page show. Whatever lists, writes, reads or names the
// formats walks these rows; a new format is a new row (doc/HACKING.md,
// "Adding a format").

// The kinds of file, in the order of the table's rows, which is the order a
// set's files are written in.
enum class FileKind { Snns, Matlab, Csv, Npy, Svmlight };

// Writes the file fileName of the set, labelled against the polygons, whole
// or not at all; progress, when given, hears of the write and may stop it.
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
using SetFileWriter = WriteOutcome (*)(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                                       WriteProgress* progress);

// Reads a whole file of the format into set, or leaves the scanner failed.
// fileBytes is the file's size, or negative when it is not known.
// REQUIRES: the scanner stands at the file's first byte.
using PatternFileReader = void (*)(PatternScanner& scan, long long fileBytes, PatternSet& set);

struct FileFormat {
    FileKind kind;
    std::string_view name;       // what -f and the page's interface take, in any case: "snns"
    char letter;                 // the dialogue's letter for it ('s', read in either case), or '\0'
    std::string_view extension;  // ".pat", from the format's header in pattern_format/
    std::string_view title;      // the format's own name, as the page and the messages show it: "SNNS"
    std::string_view helpWords;      // how poligoni --help lists it: "file SNNS (.pat)"
    std::string_view plotHelpWords;  // how poligoni-plot --help lists it: "file SNNS .pat"
    std::string_view firstLine;      // its first line as a refusal quotes it, without the line end

    SetFileWriter writePlain;  // the definition of the file, for every set
    SetFileWriter writeFast;   // the same bytes for large sets; null where there is none
    int (*fastFrom)(int polygons);  // the fewest patterns the fast writer is taken for

    // Returns whether a file whose first line (its line end included, or as
    // much of it as the reader sees at once) is firstLine is one of the
    // format's.
    bool (*recognises)(std::string_view firstLine);
    PatternFileReader read;
};

// fileFormats returns the rows, one per kind, in FileKind's order; formatOf
// returns the row of a kind.
std::span<const FileFormat> fileFormats();
const FileFormat& formatOf(FileKind kind);

// Returns the field of every row in order, joined by ", " and by `last`
// before the last row: formatList(&FileFormat::extension, " o ") is ".pat,
// .m, .csv, .npy o .svm".
std::string formatList(std::string_view FileFormat::*field, std::string_view last = ", ");

// Returns the kind's extension: ".pat", ".m", ".csv", ".npy" or ".svm".
std::string_view extensionOf(FileKind kind);

// Returns baseName with the kind's extension: the one place a pattern file's
// name is made.
std::string fileNameOf(FileKind kind, std::string_view baseName);

// Holds a set of kinds, asked for together.
class FileKinds {
public:
    constexpr FileKinds() = default;
    constexpr FileKinds(std::initializer_list<FileKind> kinds) {
        for (const FileKind kind : kinds) add(kind);
    }
    constexpr bool has(FileKind kind) const { return (bits_ & bitOf(kind)) != 0; }
    constexpr void add(FileKind kind) { bits_ |= bitOf(kind); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const FileKinds&) const = default;

private:
    static constexpr unsigned bitOf(FileKind kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

// Holds a name that -f takes for several kinds at once ("both", the
// dialogue's 'e').
struct FormatGroup {
    std::string_view name;
    char letter;
    std::string_view title;  // the page's choice: "SNNS e MATLAB"
    FileKinds kinds;
};
// Returns the groups -f takes beside the formats' own names.
std::span<const FormatGroup> formatGroups();

// Returns the dialogue's letters, of the rows and then of the groups:
// "s, m, e".
std::string formatLetters();

// Returns the names of the kinds in the table's order, joined by separator:
// namesOf(formatGroups()[0].kinds, ",") is "snns,matlab".
std::string namesOf(FileKinds kinds, std::string_view separator);

// Returns the kinds a word names: a format's or a group's name in any case, or
// a dialogue letter in either case; none for any other word.
FileKinds fileKindsNamed(std::string_view word);

// Returns the kinds an output letter of the dialogue asks for: s or S SNNS
// only, m or M MATLAB only, e or E both; any other letter none.
FileKinds fileKindsOf(char letter);
