#pragma once
// Declares the fast CSV writer, which writes the same file as writePlainCsv,
// byte for byte, from tables made once per file and chunks on several threads.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The fast writer pays for sets of a chunk or more (tableChunkPatterns,
// chunking.hpp).

// Writes fileName as writePlainCsv does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastCsv(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress = nullptr);
