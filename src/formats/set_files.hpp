#pragma once
// Declares the entry point through which every front end writes a set's pattern
// file, so that the same polygons, set and base name give the same file.

#include <string>

#include "files/write_outcome.hpp"
#include "formats/format_table.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The entry point writes with no console behind it.

// Returns the writer that a set of `patterns` points labelled against
// `polygons` takes in the format's row: its fast writer where it has one and
// the set holds format.fastFrom(polygons) patterns or more, else its plain
// writer.
SetFileWriter writerFor(const FileFormat& format, int polygons, int patterns);

// Writes fileNameOf(kind, baseName) for the set through the writer
// writerFor chooses in the kind's row. progress, when given, hears of the write and may stop it.
// Safe to call from several threads at once on different sets and names.
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeSetFile(FileKind kind, const std::string& baseName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress = nullptr);
