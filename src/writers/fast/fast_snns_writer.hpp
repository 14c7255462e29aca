#pragma once
// The fast SNNS writer: the same file as writePlainSnns, byte for byte, from
// tables made once per file and in chunks formatted on several threads. It
// pays for sets of a chunk or more.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// Writes fileName as writePlainSnns does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastSnns(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress = nullptr);

// The patterns one chunk of SNNS lines of `polygons` holds: the fewest for
// which the fast writer is taken.
int snnsChunkPatterns(int polygons);
