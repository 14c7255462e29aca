#pragma once
// The plain writers of the four pattern files, the definition of each format:
// each file written piece by piece in the order it holds them, printf-style,
// every point labelled with InternoPol. ScriviSNNS and ScriviMatlab write
// sets of less than one chunk through them; the fast writers are held to
// them byte for byte. The literals come from pattern_format/.

#include <string>

#include "files/text_sink.hpp"
#include "files/write_outcome.hpp"
#include "polygons/polygon.hpp"
#include "sets/point_sets.hpp"

// The SNNS file baseName + ".pat": the header announcing `patterns`, then one
// line per point in order, "X Y  d ... d\n".
// REQUIRES: the polygons carry their lines; polygons is their count; the set
// has `patterns` points.
WriteOutcome writePlainSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                            const GridPoints& points, WriteProgress* progress = nullptr);
WriteOutcome writePlainSnns(const std::string& baseName, int patterns, const Poligono* head, int polygons,
                            const DrawnPoints& points, WriteProgress* progress = nullptr);

// The MATLAB script baseName + ".m", training variant (P and T) for the
// grid: every input block, then every target block, the set's points taken
// a second time for the targets and each block's memberships found there.
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome writePlainMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                              const GridPoints& points, WriteProgress* progress = nullptr);

// The test variant (tst.P and tst.T), the test points drawn again from their
// seed for the target blocks.
WriteOutcome writePlainMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                              const DrawnPoints& points, WriteProgress* progress = nullptr);

// The headers, which the fast writers write through these too: the date is
// the clock's now, taken once.
void writeSnnsHeader(TextSink& file, int patterns, int polygons);
void writeMatlabHeader(TextSink& file, int patterns, int polygons);
