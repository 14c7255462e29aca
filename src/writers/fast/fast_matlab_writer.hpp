#pragma once
// Declares the fast MATLAB writer, which writes both variants as
// writePlainMatlab does, byte for byte, from tables and chunks of blocks.

#include <string>

#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// The chunks are formatted on several threads. The writer pays for sets of a
// chunk or more (matlabChunkPatterns, chunking.hpp).

// Writes fileName as writePlainMatlab does (writers/plain/plain_writers.hpp),
// in the variant of the set's kind.
// REQUIRES: the polygons carry their lines; polygons.count >= 1.
WriteOutcome writeFastMatlab(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                             WriteProgress* progress = nullptr);
