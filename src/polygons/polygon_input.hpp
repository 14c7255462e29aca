#pragma once
// The polygons of a pass, from a polygon source or a polygon file, with their
// edge lines: the one way every front end reads them, what a run shows and
// ends with when that fails, and the listing shown once they are read.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.hpp"
#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"

enum class PolygonInput { Complete, GivenUp, OutOfMemory, FileUnreadable, BadExtension };

// Reads polygon after polygon from source, then gives them their edge lines.
// Complete with the list in polygons; otherwise polygons is untouched. The
// reader's prompts and messages go to the source.
PolygonInput readPolygons(PolygonSource& source, PolygonList& polygons);

// A polygon file read whole.
struct PolygonFileRead {
    PolygonInput input = PolygonInput::Complete;
    // What the dialogue shows for it, in order: the reader's messages, then,
    // when input is not Complete, the message that ends the run.
    std::string text;
    // The status a run ends with when input is not Complete; status::kOk when
    // it is.
    int exitStatus = status::kOk;
    PolygonList polygons;  // the polygons with their lines when Complete, else empty
};

// The polygon file `name`: opened for reading first, then its name checked for
// the ".pol" extension, then read token by token and closed before the edge
// lines are made. A file that opens but cannot be read is FileUnreadable, like
// one that cannot be opened.
PolygonFileRead readPolygonFile(const std::string& name);

// The same from a polygon file already open, or from its text in memory (an
// uploaded file), with no name to check.
// REQUIRES: file is open for reading; it is left open.
PolygonFileRead readPolygonFile(std::FILE* file);
PolygonFileRead readPolygonText(std::string_view text);

// The same from a polygon file's words held in memory (PolygonWordSource):
// "x y" words of each vertex in order, "p" between polygons.
PolygonFileRead readPolygonWords(const std::vector<std::string>& words);

// What the run shows when polygon input (or memory for its sets) ends it,
// and the status it ends with.
// REQUIRES: input != Complete.
struct InputFailure {
    std::string_view message;
    int exitStatus;
};
InputFailure failureOf(PolygonInput input);

// The text of the listing: the number of polygons, then each polygon with its
// vertices and edge lines. The front ends print it.
// REQUIRES: the polygons carry their lines; count is their number.
std::string VisPol(const Poligono* head, int count);
