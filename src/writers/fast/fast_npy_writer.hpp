#pragma once
// Declares the fast NumPy writer, which writes the same file as writePlainNpy,
// byte for byte, from tables made once per file and chunks on several threads.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The fast writer pays for sets of a chunk or more (tableChunkPatterns,
// chunking.hpp).

// Writes fileName as writePlainNpy does (writers/plain/plain_writers.hpp).
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastNpy(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                          WriteProgress* progress = nullptr);
