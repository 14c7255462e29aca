#pragma once
// Declares the fast SNNS writer, which writes the same file as writePlainSnns,
// byte for byte, from tables made once per file and chunks on several threads.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The fast writer pays for sets of a chunk or more (chunking.hpp).

// Writes fileName as writePlainSnns does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastSnns(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress = nullptr);

// Returns the patterns one chunk of SNNS lines of `polygons` holds: the fewest
// for which the fast writer is taken.
int snnsChunkPatterns(int polygons);
