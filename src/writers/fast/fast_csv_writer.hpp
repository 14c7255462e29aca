#pragma once
// The fast CSV writer: the same file as writePlainCsv, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more (tableChunkPatterns, chunking.hpp).

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// Writes fileName as writePlainCsv does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastCsv(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress = nullptr);
