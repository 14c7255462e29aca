#pragma once
// The fast MATLAB writer, both variants: the same script as writePlainMatlab,
// byte for byte, from tables made once per file and in chunks of blocks
// formatted on several threads. It pays for sets of a chunk or more
// (matlabChunkPatterns, chunking.hpp).

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// Writes fileName as writePlainMatlab does (writers/plain/plain_writers.hpp),
// in the variant of the set's kind.
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastMatlab(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                             WriteProgress* progress = nullptr);
