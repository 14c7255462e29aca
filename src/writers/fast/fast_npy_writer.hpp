#pragma once
// The fast NumPy writer: the same file as writePlainNpy, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more (tableChunkPatterns, chunking.hpp).

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// Writes fileName as writePlainNpy does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastNpy(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress = nullptr);
