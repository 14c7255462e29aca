#pragma once
// The polygons of a pass, from the console or from a polygon file, with their
// edge lines: the one way every front end reads them, and what a run prints
// and returns when that fails.

#include <string>
#include <string_view>

#include "polygons/polygon_list.hpp"

enum class PolygonInput { Complete, GivenUp, OutOfMemory, FileUnreadable, BadExtension };

// Reads polygon after polygon typed at the console, then gives them their edge
// lines. Complete with the list in polygons; otherwise polygons is untouched.
PolygonInput readConsolePolygons(PolygonList& polygons);

// The same from the polygon file `name`: opened for reading first, then its
// name checked for the ".pol" extension, then read token by token and closed
// before the edge lines are made. A file that opens but cannot be read is
// FileUnreadable, like one that cannot be opened.
PolygonInput readPolygonFile(const std::string& name, PolygonList& polygons);

// What the run prints when polygon input ends it, and its exit status.
// REQUIRES: input != Complete.
struct InputFailure {
    std::string_view message;
    int exitStatus;
};
InputFailure failureOf(PolygonInput input);
