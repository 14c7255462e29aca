#pragma once
// Declares the plain writers, which define each pattern file: each writes its
// file piece by piece in the order the file holds them, printf-style.

#include <string>

#include "files/text_sink.hpp"
#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/pattern_sets.hpp"

// Every point is labelled with InternoPol. Every set may be written through
// these writers; the fast writers (writers/fast/) are held to them byte for
// byte. The literals come from pattern_format/.

// Each writes the file fileName of the set through the one file replacement,
// whole or not at all, as the table of formats' SetFileWriter says.
// REQUIRES: the polygons carry their lines; polygons.count >= 1.

// SNNS writes the header announcing the patterns, then one line per point in
// order, "X Y  d ... d\n".
WriteOutcome writePlainSnns(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                            WriteProgress* progress = nullptr);

// MATLAB writes, in the variant of the set's kind (P and T for the training
// set, tst.P and tst.T for the test set), every input block, then every target
// block, the set's points taken a second time for the targets.
WriteOutcome writePlainMatlab(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                              WriteProgress* progress = nullptr);

// CSV, NumPy and svmlight write their headers, if any, then one line or row per
// point.
WriteOutcome writePlainCsv(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress = nullptr);
WriteOutcome writePlainNpy(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                           WriteProgress* progress = nullptr);
WriteOutcome writePlainSvmlight(const std::string& fileName, PolygonView polygons, const SetOfFile& set,
                                WriteProgress* progress = nullptr);

// Each writes its format's header; the fast writers write theirs through
// these too. The date is the clock's now, taken once.
void writeSnnsHeader(TextSink& file, int patterns, int polygons);
void writeMatlabHeader(TextSink& file, int patterns, int polygons);
