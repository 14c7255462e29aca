#pragma once
// One pattern file of a set, written with no console behind it: the entry
// point that every front end writes through, so that the same polygons, set
// and base name give the same file whoever asks for it.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

enum class FileKind { Snns, Matlab, Csv, Npy, Svmlight };

// Every kind, in the order a set's files are written.
inline constexpr FileKind kFileKinds[] = {FileKind::Snns, FileKind::Matlab, FileKind::Csv, FileKind::Npy,
                                          FileKind::Svmlight};

// The kinds of file asked for.
struct FileKinds {
    bool snns = false;
    bool matlab = false;
    bool csv = false;
    bool npy = false;
    bool svmlight = false;

    bool has(FileKind kind) const;
    void add(FileKind kind);
};

// The kinds an output letter of the dialogue asks for: s or S SNNS only, m
// or M MATLAB only, e or E both; any other letter neither.
FileKinds fileKindsOf(char letter);

// ".pat", ".m", ".csv", ".npy" or ".svm".
const char* extensionOf(FileKind kind);

// Writes baseName + the kind's extension for the set. progress, when given, hears of the write
// and may stop it. Safe to call from several threads at once on different
// sets and names.
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome writeTrainingFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                               const TrainingSet& set, WriteProgress* progress = nullptr);
WriteOutcome writeTestFile(FileKind kind, const std::string& baseName, const Poligono* head, int polygons,
                           const TestSet& set, WriteProgress* progress = nullptr);
