#pragma once
// Declares the fast svmlight writer, which writes the same file as
// writePlainSvmlight, byte for byte, from tables and chunks on several threads.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The tables are made once per file. The writer pays for sets of a chunk or
// more (tableChunkPatterns, chunking.hpp).

// Writes fileName as writePlainSvmlight does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastSvmlight(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                               WriteProgress* progress = nullptr);
