#pragma once
// Reads the polygons of a pass, from a polygon source or a polygon file, with
// their edge lines: the one way every front end reads them. It also gives the
// engine's words for a read that failed and the listing shown once they are
// read.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"

// Says what a polygon read came to. Every value but Complete ends the run; the
// front ends turn it into their own end (console/run_end.hpp).
enum class PolygonInput { Complete, GivenUp, OutOfMemory, FileUnreadable, BadExtension };

// Reads polygon after polygon from source, then gives them their edge lines.
// Complete with the list in polygons; otherwise polygons is untouched. The
// reader's prompts and messages go to the source.
PolygonInput readPolygons(PolygonSource& source, PolygonList& polygons);

// Holds a polygon file read whole.
struct PolygonFileRead {
    PolygonInput input = PolygonInput::Complete;
    // The reader's messages, in the order and with the line breaks the
    // dialogue shows them; the end of a failed run is not among them.
    std::string text;
    PolygonList polygons;  // the polygons with their lines when Complete, else empty
};

// Reads the polygon file `name`: opens it for reading first, then checks its
// name for the ".pol" extension, then reads it token by token and closes it
// before the edge lines are made. A file that opens but cannot be read is
// FileUnreadable, like one that cannot be opened.
PolygonFileRead readPolygonFile(const std::string& name);

// Reads the same from a polygon file already open, or from its text in memory
// (an uploaded file), with no name to check.
// REQUIRES: file is open for reading; it is left open.
PolygonFileRead readPolygonFile(std::FILE* file);
PolygonFileRead readPolygonText(std::string_view text);

// Reads the same from a polygon file's words held in memory
// (PolygonWordSource): the "x y" words of each vertex in order, "p" between
// polygons.
PolygonFileRead readPolygonWords(const std::vector<std::string>& words);

// Returns the engine's own words for why input failed, with no line break or
// blank around them ("Memoria insufficiente" for OutOfMemory), or an empty
// text for GivenUp and Complete: a read given up has said why in its
// messages already.
std::string_view failureMessage(PolygonInput input);

// Returns the text of the listing: the number of polygons, then each polygon
// with its vertices and edge lines. The front ends print it.
// REQUIRES: the polygons carry their lines; count is their number.
std::string VisPol(const Poligono* head, int count);
