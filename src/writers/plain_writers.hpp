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
// grid. flags: the caller's n zeroed bytes, the writer's working storage; on
// return flags[k] is pattern k's no-polygon output. The membership table of
// all polygons and patterns is reported storage: when it cannot be had the
// incomplete script is abandoned and the outcome is OutOfMemory.
// REQUIRES: the polygons carry their lines; polygons is their count.
WriteOutcome writePlainMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                              const GridPoints& points, unsigned char* flags, WriteProgress* progress = nullptr);

// The test variant (tst.P and tst.T) for stored points, each block's
// memberships found while its targets are written; flags as above.
WriteOutcome writePlainMatlab(const std::string& baseName, int n, const Poligono* head, int polygons,
                              const DrawnPoints& points, unsigned char* flags, WriteProgress* progress = nullptr);

// The headers, which the fast writers write through these too: the date is
// the clock's now, taken once.
void writeSnnsHeader(TextSink& file, int patterns, int polygons);
void writeMatlabHeader(TextSink& file, int patterns, int polygons);
