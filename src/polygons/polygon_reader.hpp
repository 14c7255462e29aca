#pragma once
// Reads the polygon set of a pass from a polygon source: polygon after
// polygon, each vertex by vertex, every vertex admitted by the checks before
// it joins the ring; and the polygon file's extension check.

#include <string>

#include "polygons/polygon.hpp"
#include "polygons/polygon_source.hpp"

// Reads the vertex numbered k into vertex. Returns status::kOk when it is
// read; status::kGivenUp for 'q', a file error, or the end of typed input;
// status::kPolygonClosed for 'p'; status::kNoMoreTokens when no token is left;
// status::kReadError when the file cannot be read.
int LeggiVert(Vertice* vertex, int k, PolygonSource& source);

// Reads the polygon numbered m. Returns status::kPolygonClosed when 'p' closes
// it, status::kNoMoreTokens when the end of the file closes it (both with
// vertici and nVertici set); status::kGivenUp when given up; status::kReadError
// when the file cannot be read; status::kOutOfMemory. A polygon that is not
// complete keeps no vertex records: they are released before it returns.
int LeggiPol(Poligono* polygon, int m, PolygonSource& source);

// Reads the whole set. Returns status::kOk with the list and its count handed
// back; status::kGivenUp; status::kReadError when the polygon file cannot be
// read; status::kOutOfMemory. On failure nothing is handed back and nothing
// is left allocated.
int InsDiretto(Poligono** head, int* count, PolygonSource& source);

// Reads polygon after polygon for InsDiretto, with *count 0 on entry.
int InsPol(Poligono** head, int* count, PolygonSource& source);

// Returns status::kOk when the name is longer than three characters and ends
// in ".pol" in any case, else status::kGivenUp.
int verifica_ext(const std::string& name);
